/*
 * Turns the interface's JSON into checked definitions of canvases, screens and the head-up
 * display. Load reads the manifest, passes each screen file that loads to LoadScreen, compares the
 * overlay identities across all canvases, and then reads the HUD file. Problems go to the
 * diagnostics while reading carries on with default values, so one run can report many of them.
 * CheckPlayable is a separate step over the result of Load and asks whether the screens the game
 * flow depends on are there.
 */
#include "game/ui/UiContent.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"

namespace game {

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::Field;

// EnumTraits hands these out as the names of ScreenType, so their order has to follow the
// enumerators.
constexpr std::array<std::string_view, 11> kScreenTypes{
    "ScreenBase",          "ScreenBaseGameState", "HomeScreen",  "WinScreen",           "FailScreen", "RewardScreen",
    "TransitioningScreen", "TransitionScreen",    "PauseScreen", "PathSelectionScreen", "GameScreen"};

}  // namespace

// A specialisation must stand in a namespace that encloses the template, which the unnamed one
// does not, and must come before its first use by ReadKnownEnum or EnumName. That is why the
// unnamed namespace is closed here and reopened below.
template <>
struct EnumTraits<UiContent::ScreenType> {
  static constexpr std::array<std::string_view, kScreenTypes.size()> names = kScreenTypes;
};

namespace {

// Splits the types in two: overlays are identified by an eScreen, all others by a GameStates
// value. LoadScreen fills only the matching one of the two, and CheckPlayable compares states only
// for the second group.
bool IsOverlay(UiContent::ScreenType t) {
  using T = UiContent::ScreenType;
  return t == T::ScreenBase || t == T::TransitionScreen || t == T::PauseScreen;
}

// A field of a screen kind that names an element, the part the element must have, and whether
// the screen needs it.
struct RefField {
  std::string_view key;
  std::string_view needs;
  // When false, an absent key is passed over without a message; a key that is present is checked
  // either way.
  bool required = true;
};

// LoadScreen uses this list in both directions: a key in the file that is not here is unknown, and
// a required entry here that the file lacks is missing. Types that reach the default accept no
// references at all.
std::vector<RefField> RefsOf(UiContent::ScreenType t) {
  using T = UiContent::ScreenType;
  switch (t) {
    case T::HomeScreen:
      return {{"_playButton", "button"}};
    case T::WinScreen:
      return {{"m_NextLevel", "button"}};
    case T::FailScreen:
      // The account of the run is optional: a fail screen works without it.
      return {{"m_RetryButton", "button"},
              {"waveText", "text", false},
              {"coinsText", "text", false},
              {"killsText", "text", false}};
    case T::PauseScreen:
      return {{"m_ResumeButton", "button"}, {"m_QuitButton", "button"}};
    case T::PathSelectionScreen:
      return {{"_playButton", "button"},
              {"SelectAPath", ""},
              {"LeftSelectionButton", "button"},
              {"RightSelectionButton", "button"},
              {"CenterSelectionButton", "button"}};
    case T::GameScreen:
      return {{"waveNumberText", "text"}, {"waveProgressSlider", "slider"}, {"newWaveNotif", {}},
              {"waveDefeatedNotif", {}},  {"combatRoomPanel", {}, false},   {"newWaveText", "text", false}};
    default:
      return {};
  }
}

// The state a screen belongs to when its file gives no m_Screen. HomeScreen gets Idle through the
// default; ScreenBaseGameState lands there too, but LoadScreen reads m_Screen for it in every
// case.
GameStates DefaultState(UiContent::ScreenType t) {
  using T = UiContent::ScreenType;
  switch (t) {
    case T::WinScreen:
      return GameStates::GameComplete;
    case T::FailScreen:
      return GameStates::GameOver;
    case T::RewardScreen:
      return GameStates::Reward;
    case T::TransitioningScreen:
      return GameStates::Transitioning;
    case T::PathSelectionScreen:
      return GameStates::PathSelection;
    case T::GameScreen:
      return GameStates::Playing;
    default:
      return GameStates::Idle;
  }
}

// None means that the type has no identity of its own, which makes LoadScreen read m_Screen even
// when the key is absent.
eScreen DefaultScreen(UiContent::ScreenType t) {
  using T = UiContent::ScreenType;
  if (t == T::TransitionScreen) return eScreen::Transition;
  if (t == T::PauseScreen) return eScreen::PauseMenu;
  return eScreen::None;
}

// "All", "None", one flag name, or a list of flag names.
ScreenEffectOptions ReadEffects(const Field& object, std::string_view key) {
  // An absent key and an empty list differ: the first gives All, the second None.
  if (!object.Has(key)) return ScreenEffectOptions::All;
  const Field f = object[key];
  auto one = [](const Field& item) -> ScreenEffectOptions {
    const std::string name = item.String();
    if (name == "All") return ScreenEffectOptions::All;
    if (name == "None") return ScreenEffectOptions::None;
    for (std::size_t i = 0; i < kScreenEffectNames.size(); ++i) {
      // A name's index is its bit, so the name at index 2 gives 1 << 2 = 4. The order of
      // kScreenEffectNames must therefore match the flag values.
      if (kScreenEffectNames[i] == name) return static_cast<ScreenEffectOptions>(1u << i);
    }
    if (item.IsString()) item.Error("unknown effect \"" + name + "\" (expected All, None, Sound, Haptic or Animation)");
    return ScreenEffectOptions::None;
  };
  if (f.IsArray()) {
    ScreenEffectOptions out = ScreenEffectOptions::None;
    // Flags add up: None in a list changes nothing, All outweighs the rest, and an unknown name
    // counts as None so that the other names still apply.
    for (const Field& item : f.Items()) out = out | one(item);
    return out;
  }
  return one(f);
}

// Zero is accepted. A negative number falls back to the default: -1 with a default of 0.5 gives
// 0.5.
float NonNegative(const Field& object, std::string_view key, float byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const float v = f.Float(byDefault);
  return f.AtLeast(0.0) ? v : byDefault;
}

}  // namespace

// The order matters: the type comes first because it decides the identity, the pause rule and the
// references, and the layout comes before the references because they are looked up in it. A
// screen is returned even after errors, and Load keeps it.
UiContent::Screen UiContent::LoadScreen(const Field& root, const std::string& file) {
  Screen s;
  s.file = file;
  const Field def = root["screen"];
  // With an unreadable type the screen keeps the default type of Screen, and the rest of the file
  // is read as that type.
  if (auto type = ReadKnownEnum<ScreenType>(def["type"])) s.type = *type;
  s.overlay = IsOverlay(s.type);
  s.layout = UiElement::Load(root["layout"], true);

  if (s.overlay) {
    s.screen = DefaultScreen(s.type);
    // Transition and pause screens have an identity already, so m_Screen is an optional override
    // for them; a plain ScreenBase has to get its identity from the file.
    if (def.Has("m_Screen") || s.screen == eScreen::None) {
      if (auto id = ReadKnownEnum<eScreen>(def["m_Screen"])) s.screen = *id;
    }
  } else {
    s.state = DefaultState(s.type);
    if (def.Has("m_Screen") || s.type == ScreenType::ScreenBaseGameState) {
      if (auto state = ReadKnownEnum<GameStates>(def["m_Screen"])) s.state = *state;
    }
  }
  s.openEffects = ReadEffects(def, "m_OpenEffects");
  s.closeEffects = ReadEffects(def, "m_CloseEffects");
  // A game-state screen that paused would change the state and so close itself; a transition
  // that paused would hold the game in Paused while the travel starts the level at its hold.
  const bool mustNotPause = !s.overlay || s.type == ScreenType::TransitionScreen;
  // The default follows the rule: overlays other than the transition pause the game unless told
  // otherwise, the rest do not. The error below therefore needs a true written in the file.
  s.pauseGame = def.Bool("m_pauseGame", !mustNotPause);
  if (mustNotPause && s.pauseGame) def["m_pauseGame"].Error("this screen must not pause the game");
  s.fading = def.Bool("m_Fading", false);
  s.fadeDuration = NonNegative(def, "m_FadeDuration", s.fadeDuration);
  s.bouncing = def.Bool("m_Bouncing", false);
  s.bounce = NonNegative(def, "m_Bounce", s.bounce);
  s.bounceDuration = NonNegative(def, "m_BounceDuration", s.bounceDuration);
  if (def.Has("m_OpenSound")) {
    // The key's presence alone sets the flag; if the sound's name is not known, openSound keeps
    // its default.
    s.hasDifferentOpenSound = true;
    if (auto sound = ReadKnownEnum<eSounds>(def["m_OpenSound"])) s.openSound = *sound;
  }
  if (def.Has("m_CloseSound")) {
    s.hasDifferentCloseSound = true;
    if (auto sound = ReadKnownEnum<eSounds>(def["m_CloseSound"])) s.closeSound = *sound;
  }

  const Field refs = def["refs"];
  const auto wanted = RefsOf(s.type);
  // Two passes: this one catches keys the screen type does not have, such as a misspelt name; the
  // next one walks the wanted list, since an absent key would never turn up here.
  for (const auto& [key, value] : refs.Members()) {
    bool known = false;
    for (const RefField& w : wanted) known = known || w.key == key;
    if (!known) value.Error("unknown reference (this screen has no such field)");
  }
  for (const RefField& w : wanted) {
    const Field f = refs[w.key];
    if (!f.Exists()) {
      if (w.required) f.Error("missing (expected the name of an element of the layout)");
      continue;
    }
    const std::string name = f.String();
    // Only a reference that passes the check is stored, so a lookup in refs has to allow for an
    // absent key.
    if (s.layout.CheckReference(f, name, w.needs)) s.refs.emplace(std::string(w.key), name);
  }
  if (s.type == ScreenType::GameScreen && def.Has("notices")) {
    const Field n = def["notices"];
    GameScreen::NoticeTiming& t = s.notices;
    for (const auto& [key, value] : n.Members()) {
      // Has to contain each key read below, otherwise a valid setting would be reported as
      // unknown.
      static constexpr std::array<std::string_view, 9> kNoticeKeys{"startScale",     "fadeIn",  "moveDuration",
                                                                   "scaleDuration",  "hold",    "shrinkScale",
                                                                   "shrinkDuration", "fadeOut", "displayDelay"};
      if (std::find(kNoticeKeys.begin(), kNoticeKeys.end(), key) == kNoticeKeys.end()) value.Error("unknown field");
    }
    // Scales must be above zero, while times may be zero, which makes a step immediate or leaves
    // it out.
    n.ReadPositive("startScale", t.startScale);
    n.ReadAtLeast("fadeIn", t.fadeIn, 0.0);
    n.ReadAtLeast("moveDuration", t.moveDuration, 0.0);
    n.ReadAtLeast("scaleDuration", t.scaleDuration, 0.0);
    n.ReadAtLeast("hold", t.hold, 0.0);
    n.ReadPositive("shrinkScale", t.shrinkScale);
    n.ReadAtLeast("shrinkDuration", t.shrinkDuration, 0.0);
    n.ReadAtLeast("fadeOut", t.fadeOut, 0.0);
    n.ReadAtLeast("displayDelay", t.displayDelay, 0.0);
  }

  if (s.type == ScreenType::TransitionScreen) {
    s.defaultFadeInDuration = NonNegative(def, "defaultFadeInDuration", s.defaultFadeInDuration);
    s.defaultHoldDuration = NonNegative(def, "defaultHoldDuration", s.defaultHoldDuration);
    s.defaultFadeOutDuration = NonNegative(def, "defaultFadeOutDuration", s.defaultFadeOutDuration);
    if (def.Has("transitionImage")) {
      const Field f = def["transitionImage"];
      const std::string name = f.String();
      // Stored next to the entries from "refs", although the file gives this one directly under
      // "screen".
      if (s.layout.CheckReference(f, name, "image")) s.refs.emplace("transitionImage", name);
    } else {
      // Without an image the transition never starts, and whoever waits for it waits forever.
      def.Require(s.layout.image.has_value(), "a transition screen needs an image (its own, or transitionImage)");
    }
  }
  if (s.type == ScreenType::PauseScreen && def.Has("pauseStates")) {
    // A list in the file replaces the default states instead of adding to them; an empty list
    // leaves none.
    s.pauseStates.clear();
    for (const Field& item : def["pauseStates"].Items()) {
      if (auto state = ReadKnownEnum<GameStates>(item)) s.pauseStates.push_back(*state);
    }
  }
  return s;
}

// Starts from a fresh object, so nothing of an earlier load survives. The diagnostics may already
// hold entries from other content, hence the comparison with the count at the start: only problems
// added here make the result false.
bool UiContent::Load(const std::filesystem::path& contentDir, ContentDiagnostics& diagnostics) {
  const std::size_t before = diagnostics.Count();
  *this = UiContent{};

  const ContentDocument manifest =
      ContentDocument::Load((contentDir / "ui" / "ui.json").string(), diagnostics, "content/ui/ui.json");
  // Also asks that "canvases" is an array; otherwise CheckPlayable would add a missing-screen
  // message for each need on top of the real cause.
  manifestLoaded_ = manifest.Loaded() && manifest.Root()["canvases"].IsArray();
  if (manifest.Loaded()) {
    const Field root = manifest.Root();
    if (root.Has("referenceResolution")) {
      const Field f = root["referenceResolution"];
      const glm::vec2 r = f.Vec2(referenceResolution);
      // Both components must be positive, or the whole default pair is kept: 1080 by 0 changes
      // nothing.
      if (f.Require(r.x > 0.0f && r.y > 0.0f, "must be positive")) referenceResolution = r;
    }
    if (root.Has("matchWidthOrHeight")) {
      const Field f = root["matchWidthOrHeight"];
      const float m = f.Float(matchWidthOrHeight);
      if (f.Require(m >= 0.0f && m <= 1.0f, "must lie within [0, 1]")) matchWidthOrHeight = m;
    }
    std::set<std::string> canvasNames;
    // Shared by all canvases, so a screen file can be used once in the whole manifest, not once
    // per canvas.
    std::set<std::string> files;
    for (const Field& c : root["canvases"].Items(true)) {
      CanvasDef canvas;
      canvas.name = c["name"].String();
      if (canvas.name.empty()) {
        c["name"].Require(false, "a canvas needs a name");
      } else if (!canvasNames.insert(canvas.name).second) {
        c["name"].Error("canvas \"" + canvas.name + "\" is listed twice");
      }
      canvas.sortingOrder = c.Int("sortingOrder", 0);
      for (const Field& f : c["screens"].Items(true)) {
        const std::string name = f.String();
        if (name.empty()) continue;
        if (!files.insert(name).second) {
          f.Error("screen file \"" + name + "\" is listed twice");
          continue;
        }
        const std::string display = "content/ui/" + name;
        const ContentDocument doc = engine::content::ContentFolder(contentDir).LoadNamed("ui", f);
        // A file that did not load leaves no entry, so CheckPlayable may go on to report its
        // screen type as absent.
        if (doc.Loaded()) canvas.screens.push_back(LoadScreen(doc.Root(), display));
      }
      // The canvas is kept even when its name is missing or repeated, so its screens still take
      // part in the checks that follow.
      canvases.push_back(std::move(canvas));
    }
    // One screen per overlay identity: showing it would otherwise open several at once.
    std::set<eScreen> overlays;
    for (const CanvasDef& c : canvases) {
      for (const Screen& s : c.screens) {
        // Canvases are walked in manifest order, so the error goes to the later file of a pair.
        // Game-state screens are exempt: several may share a state, and the screen manager opens
        // them together.
        if (s.overlay && !overlays.insert(s.screen).second) {
          diagnostics.Error(s.file, "screen.m_Screen",
                            "another screen file already has the identity " + EnumName(s.screen));
        }
      }
    }
  }

  // Read whether or not the manifest loaded, so problems in both files show up in one run.
  const ContentDocument hudDoc =
      ContentDocument::Load((contentDir / "ui" / "hud.json").string(), diagnostics, "content/ui/hud.json");
  if (hudDoc.Loaded()) {
    LoadHud(hudDoc.Root());
    const Field m = hudDoc.Root()["bottomMenu"];
    HUDBottomMenuSelection::Settings& b = bottomMenu;
    b.notificationCoins = NonNegative(m, "notificationCoins", b.notificationCoins);
    b.moveDuration = NonNegative(m, "moveDuration", b.moveDuration);
    b.snapDelay = NonNegative(m, "snapDelay", b.snapDelay);
    if (m.Has("deselectedIconAlpha")) {
      const Field f = m["deselectedIconAlpha"];
      const float a = f.Float(b.deselectedIconAlpha);
      if (f.Require(a >= 0.0f && a <= 1.0f, "must lie within [0, 1]")) b.deselectedIconAlpha = a;
    }
  }
  return diagnostics.Count() == before;
}

// Run it after Load, which sets manifestLoaded_ and fills the canvases. It reports what a
// well-formed manifest can still lack: a screen without which the game flow would stop.
void UiContent::CheckPlayable(ContentDiagnostics& diagnostics) const {
  if (!manifestLoaded_) return;
  const std::string file = "content/ui/ui.json";
  if (canvases.empty()) {
    diagnostics.Error(file, "canvases",
                      "needs at least one canvas: without one no screen shows and the game never leaves home");
    return;
  }
  struct Needed {
    ScreenType type;
    GameStates state;
    const char* why;
  };
  // The state of the TransitionScreen row only fills the column, because overlays are matched by
  // type alone.
  static const Needed kNeeded[] = {
      {ScreenType::HomeScreen, GameStates::Idle, "its play button starts the level"},
      {ScreenType::WinScreen, GameStates::GameComplete, "its next-level button moves on after a win"},
      {ScreenType::FailScreen, GameStates::GameOver, "its retry button plays again after a loss"},
      {ScreenType::TransitioningScreen, GameStates::Transitioning, "the node flow's travel starts each room"},
      {ScreenType::TransitionScreen, GameStates::Idle, "the travel's fade starts each room of the node flow"},
  };
  for (const Needed& n : kNeeded) {
    bool found = false;
    for (const CanvasDef& c : canvases) {
      // A game-state screen must have both the type and the state: a WinScreen whose m_Screen
      // moves it to GameOver does not meet the need for GameComplete, since it would not show
      // after a win.
      for (const Screen& s : c.screens) found = found || (s.type == n.type && (s.overlay || s.state == n.state));
    }
    if (found) continue;
    std::string message = "no " + EnumName(n.type) + " screen";
    if (!IsOverlay(n.type)) message += " for the state " + EnumName(n.state);
    diagnostics.Error(file, "canvases", message + " (" + n.why + ")");
  }
}

// Fills the HUD's canvases, layout and wave marker look. The "bottomMenu" key is accepted here but
// read by Load itself.
void UiContent::LoadHud(const Field& root) {
  for (const auto& [key, value] : root.Members()) {
    if (key != "bottomMenu" && key != "canvas" && key != "rewards" && key != "waveMarker" && key != "layout" &&
        key != "comment")
      value.Error("unknown field");
  }
  const Field canvas = root["canvas"];
  hud.canvasName = canvas.String("name", hud.canvasName);
  hud.sortingOrder = canvas.Int("sortingOrder", hud.sortingOrder);
  const Field rewards = root["rewards"];
  hud.rewardsCanvasName = rewards.String("name", hud.rewardsCanvasName);
  hud.rewardsSortingOrder = rewards.Int("sortingOrder", hud.rewardsSortingOrder);
  if (root.Has("layout")) {
    // The vector holds one root element, or none when the file has no layout. The coin target is
    // read only inside this branch because it names an element of that layout.
    hud.layout.push_back(UiElement::Load(root["layout"], true));
    if (rewards.Has("coinTarget")) {
      const Field f = rewards["coinTarget"];
      hud.coinTarget = f.String();
      hud.layout.front().CheckReference(f, hud.coinTarget);
    }
  }

  const Field w = root["waveMarker"];
  WaveMarkerLook& m = waveMarker;
  for (const auto& [key, value] : w.Members()) {
    // Must stay in step with the reads below: a setting that is read but not listed here would be
    // reported as unknown.
    static constexpr std::array<std::string_view, 12> kKeys{
        "size",           "backgroundSize", "activeScale", "inactiveScale",  "fontSize",       "textColor",
        "disabledSprite", "activeSprite",   "bossSprite",  "bossFaceSprite", "progressSprite", "progressColor"};
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) value.Error("unknown field");
  }
  w.ReadPositive("size", m.size);
  w.ReadPositive("backgroundSize", m.backgroundSize);
  w.ReadPositive("activeScale", m.activeScale);
  w.ReadPositive("inactiveScale", m.inactiveScale);
  w.ReadAtLeast("fontSize", m.fontSize, 1);
  m.textColor = w.Color("textColor", m.textColor);
  m.disabledSprite = w.String("disabledSprite", m.disabledSprite);
  m.activeSprite = w.String("activeSprite", m.activeSprite);
  m.bossSprite = w.String("bossSprite", m.bossSprite);
  m.bossFaceSprite = w.String("bossFaceSprite", m.bossFaceSprite);
  m.progressSprite = w.String("progressSprite", m.progressSprite);
  m.progressColor = w.Color("progressColor", m.progressColor);
}

// Gives the first match in manifest order, or null. The pointer leads into the canvases' own
// vectors, so it must not be kept across another Load or a change to them.
const UiContent::Screen* UiContent::FindScreen(ScreenType type) const {
  for (const CanvasDef& c : canvases) {
    for (const Screen& s : c.screens) {
      if (s.type == type) return &s;
    }
  }
  return nullptr;
}

}  // namespace game
