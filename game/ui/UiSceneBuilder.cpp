/*
 * Turns loaded UI content into live scene objects. For each canvas it builds the layout trees,
 * puts the matching screen component on each tree's root and fills that component's references by
 * looking elements up by name. The finished screens go into the screen manager's groups and the
 * HUD panels into the HUD manager's list. Order matters throughout: a layout must exist before its
 * references can be resolved, and the managers' lists are filled before the UI manager is added.
 */
#include "game/ui/UiSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourcesManager.h"
#include "game/level/LevelUISelection.h"
#include "game/train/TrainStates.h"
#include "game/ui/FailScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/HomeScreen.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudManager.h"
#include "game/ui/PathSelectionButton.h"
#include "game/ui/PathSelectionScreen.h"
#include "game/ui/PauseMenuKey.h"
#include "game/ui/PauseScreen.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/RunAccount.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TrainBarHud.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/TransitioningScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiContent.h"
#include "game/ui/WinScreen.h"

namespace game {

namespace {

using Type = UiContent::ScreenType;

// Resolves a reference in two steps: the component's field name gives an element name in the
// screen's refs, and that name gives an object in the built subtree. The result is null when the
// entry, the element or the component of type T is absent, so a missing reference raises no error
// here.
template <class T>
T* Ref(engine::GameObject& screen, const UiContent::Screen& def, const char* field) {
  auto it = def.refs.find(field);
  if (it == def.refs.end()) return nullptr;
  engine::GameObject* element = FindInSubtree(screen, it->second);
  return element ? element->GetComponent<T>() : nullptr;
}

// Same lookup as Ref, for fields that hold the object itself rather than one of its components.
engine::GameObject* RefObject(engine::GameObject& screen, const UiContent::Screen& def, const char* field) {
  auto it = def.refs.find(field);
  return it == def.refs.end() ? nullptr : FindInSubtree(screen, it->second);
}

// The counters that coins of their resource fly to, as the layout marks them.
void CollectFlyTargets(const UiElement& def, engine::GameObject& built, ResourcesManager& resources) {
  // A counter's coins aim at its icon when one is named and found, and otherwise at the counter's
  // own object. A Coins counter with icon "CoinIcon", for instance, registers the CoinIcon object
  // under Coins.
  if (def.resourceCounter && def.resourceCounter->flyTarget) {
    // The search covers the whole built tree and takes the first match depth first, so two
    // fly-target counters sharing a name would both resolve to the first one.
    if (engine::GameObject* object = FindInSubtree(built, def.name)) {
      engine::GameObject* target = object;
      if (!def.resourceCounter->icon.empty()) {
        if (engine::GameObject* icon = FindInSubtree(*object, def.resourceCounter->icon)) target = icon;
      }
      // Entries are appended and nothing is cleared first, so collecting twice into the same
      // manager would list each target twice.
      resources.resourceRectPos.emplace_back(def.resourceCounter->resourceType, target);
    }
  }
  // Definitions are walked recursively, but the built root is passed on unchanged, since each
  // element is found by name and not by its position in the tree.
  for (const UiElement& child : def.children) CollectFlyTargets(child, built, resources);
}

// The head-up display: its canvas with the panels (registered with the HUD manager), the train's
// bars handed to the train, and the layer that carries flying coins.
void BuildHud(engine::Scene& scene, const UiContent& content, HudManager& hud) {
  const UiContent::HudDef& def = content.hud;
  // Content without a HUD layout skips the panels, fly targets and train bars, yet the flying-coin
  // canvas below is still built. Only the first element of the layout is used, as its single root.
  if (!def.layout.empty()) {
    engine::GameObject& canvas = BuildCanvas(scene, content, def.canvasName, def.sortingOrder);
    engine::GameObject& root = def.layout.front().Build(scene, &canvas.transform());
    if (ResourcesManager* resources = scene.FindObjectOfType<ResourcesManager>(true)) {
      CollectFlyTargets(def.layout.front(), root, *resources);
    }
    if (!def.coinTarget.empty()) {
      if (engine::GameObject* target = FindInSubtree(root, def.coinTarget)) {
        hud._FlyingReward._coinHolderInGame = target->GetComponent<engine::RectTransform>();
      }
    }
    // The train and the resources manager are looked up here once, so they must already be in the
    // scene. Without a train the bars are built but stay unconnected.
    TrainStates* train = scene.FindObjectOfType<TrainStates>(true);
    for (TrainBarHud* bar : root.GetComponentsInChildren<TrainBarHud>(true)) {
      if (train) bar->Connect(*train);
    }
  }
  // The coin layer has a canvas of its own, so its sorting order can be set apart from that of the
  // HUD panels.
  engine::GameObject& rewards = BuildCanvas(scene, content, def.rewardsCanvasName, def.rewardsSortingOrder);
  engine::GameObject& layer = scene.CreateObject("FlyingRewards", &rewards.transform());
  engine::RectTransform& layerRect = layer.AddComponent<engine::RectTransform>();
  // Stretches the layer over its whole canvas.
  layerRect.FillParent();
  hud._FlyingReward.OnScreenTransform = &layerRect;
}

}  // namespace

// Works through the base class that overlay and state screens share. It leaves the screen's
// identity alone, so whoever adds the component must set m_Screen as well. Durations are copied
// even when the matching fade or bounce flag is off.
void ApplyScreenSettings(ScreenPanel& panel, const UiContent::Screen& def) {
  panel.m_OpenEffects = def.openEffects;
  panel.m_CloseEffects = def.closeEffects;
  panel.m_pauseGame = def.pauseGame;
  panel.m_Fading = def.fading;
  panel.m_FadeDuration = def.fadeDuration;
  panel.m_Bouncing = def.bouncing;
  panel.m_Bounce = def.bounce;
  panel.m_BounceDuration = def.bounceDuration;
  panel.m_hasDifferentOpenSound = def.hasDifferentOpenSound;
  panel.m_OpenSound = def.openSound;
  panel.m_hasDifferentCloseSound = def.hasDifferentCloseSound;
  panel.m_CloseSound = def.closeSound;
}

namespace {

// Adds the overlay component for the definition's type. The object must already carry its built
// layout, because the references are resolved in its subtree. Any type other than the two handled
// here, including a state screen's type, gives a plain ScreenBase.
ScreenBase& AddOverlay(engine::GameObject& object, const UiContent::Screen& def) {
  ScreenBase* screen = nullptr;
  switch (def.type) {
    case Type::TransitionScreen: {
      auto& t = object.AddComponent<TransitionScreen>();
      t.defaultFadeInDuration = def.defaultFadeInDuration;
      t.defaultHoldDuration = def.defaultHoldDuration;
      t.defaultFadeOutDuration = def.defaultFadeOutDuration;
      t.transitionImage = Ref<engine::Image>(object, def, "transitionImage");
      screen = &t;
      break;
    }
    case Type::PauseScreen: {
      auto& p = object.AddComponent<PauseScreen>();
      p.m_ResumeButton = Ref<engine::Button>(object, def, "m_ResumeButton");
      p.m_QuitButton = Ref<engine::Button>(object, def, "m_QuitButton");
      screen = &p;
      break;
    }
    default:
      screen = &object.AddComponent<ScreenBase>();
      break;
  }
  screen->m_Screen = def.screen;
  ApplyScreenSettings(*screen, def);
  return *screen;
}

ScreenBaseGameState& AddStateScreen(engine::GameObject& object, const UiContent::Screen& def) {
  ScreenBaseGameState* screen = nullptr;
  switch (def.type) {
    case Type::HomeScreen: {
      auto& h = object.AddComponent<HomeScreen>();
      // Must be resolved before the loop below, which hands this same button to each carousel on
      // the screen.
      h._playButton = Ref<engine::Button>(object, def, "_playButton");
      // The carousel decides whether the chosen level can be played.
      for (LevelUISelection* carousel : object.GetComponentsInChildren<LevelUISelection>(true)) {
        carousel->playButton = h._playButton;
      }
      screen = &h;
      break;
    }
    case Type::GameScreen: {
      auto& g = object.AddComponent<GameScreen>();
      g.waveNumberText = Ref<engine::Text>(object, def, "waveNumberText");
      g.waveProgressSlider = Ref<engine::Slider>(object, def, "waveProgressSlider");
      g.newWaveNotif = RefObject(object, def, "newWaveNotif");
      g.waveDefeatedNotif = RefObject(object, def, "waveDefeatedNotif");
      g.combatRoomPanel = RefObject(object, def, "combatRoomPanel");
      g.newWaveText = Ref<engine::Text>(object, def, "newWaveText");
      g.notices = def.notices;
      // The notices wait out of sight until a wave starts or ends.
      for (engine::GameObject* notice : {g.newWaveNotif.Get(), g.waveDefeatedNotif.Get()}) {
        if (notice) GameScreen::ShowVisibily(*notice, false);
      }
      screen = &g;
      break;
    }
    case Type::WinScreen: {
      auto& w = object.AddComponent<WinScreen>();
      w.m_NextLevel = Ref<engine::Button>(object, def, "m_NextLevel");
      screen = &w;
      break;
    }
    case Type::FailScreen: {
      auto& f = object.AddComponent<FailScreen>();
      f.m_RetryButton = Ref<engine::Button>(object, def, "m_RetryButton");
      f.waveText = Ref<engine::Text>(object, def, "waveText");
      f.coinsText = Ref<engine::Text>(object, def, "coinsText");
      f.killsText = Ref<engine::Text>(object, def, "killsText");
      screen = &f;
      break;
    }
    case Type::RewardScreen:
      screen = &object.AddComponent<RewardScreen>();
      break;
    case Type::TransitioningScreen:
      screen = &object.AddComponent<TransitioningScreen>();
      break;
    case Type::PathSelectionScreen: {
      // The lane buttons first: the screen looks their components up when it is created.
      auto lane = [&](const char* field) -> engine::GameObject* {
        engine::Button* button = Ref<engine::Button>(object, def, field);
        if (!button) return nullptr;
        // An element that already has the component keeps it with its m_Button as it was; only a
        // newly added one is pointed at the button.
        if (!button->gameObject().GetComponent<PathSelectionButton>())
          button->gameObject().AddComponent<PathSelectionButton>().m_Button = button;
        return &button->gameObject();
      };
      engine::GameObject* left = lane("LeftSelectionButton");
      engine::GameObject* right = lane("RightSelectionButton");
      engine::GameObject* center = lane("CenterSelectionButton");
      auto& p = object.AddComponent<PathSelectionScreen>();
      p._playButton = Ref<engine::Button>(object, def, "_playButton");
      auto it = def.refs.find("SelectAPath");
      p.SelectAPath = it == def.refs.end() ? nullptr : FindInSubtree(object, it->second);
      p.LeftSelectionButton = left;
      p.RightSelectionButton = right;
      p.CenterSelectionButton = center;
      screen = &p;
      break;
    }
    default:
      screen = &object.AddComponent<ScreenBaseGameState>();
      break;
  }
  screen->m_Screen = def.state;
  ApplyScreenSettings(*screen, def);
  return *screen;
}

}  // namespace

// The canvas is returned switched on and empty. The caller adds content and decides whether to
// switch it off: BuildScreens does so for screen canvases, while BuildHud leaves its two on.
engine::GameObject& BuildCanvas(engine::Scene& scene, const UiContent& content, const std::string& name,
                                int sortingOrder) {
  engine::GameObject& canvasObject = scene.CreateObject(name);
  canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
  scaler.SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(content.referenceResolution);
  scaler.SetMatchWidthOrHeight(content.matchWidthOrHeight);
  return canvasObject;
}

void BuildScreens(engine::Scene& scene, const UiContent& content) {
  engine::EventSystem::Of(scene);
  auto& screens = scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
  auto& hud = scene.CreateObject("HudManager").AddComponent<HudManager>();
  scene.CreateObject("RunAccount").AddComponent<RunAccount>();

  for (const UiContent::CanvasDef& c : content.canvases) {
    engine::GameObject& canvasObject = BuildCanvas(scene, content, c.name, c.sortingOrder);

    // Both groups start with the same canvas and an empty list, because one canvas may hold
    // overlays and state screens together.
    ScreenManager::CanvasScreenGroup overlays{&canvasObject, {}};
    ScreenManager::CanvasScreenGroupGameState states{&canvasObject, {}};
    for (const UiContent::Screen& def : c.screens) {
      engine::GameObject& object = def.layout.Build(scene, &canvasObject.transform());
      if (def.overlay) {
        overlays.Screens.emplace_back(&AddOverlay(object, def));
      } else {
        states.Screens.emplace_back(&AddStateScreen(object, def));
      }
      // Covers inactive tabs too, and must follow the layout's Build, which creates them.
      for (HUDBottomMenuSelection* tab : object.GetComponentsInChildren<HUDBottomMenuSelection>(true)) {
        tab->settings = content.bottomMenu;
      }
      // Switched off only after its component, references and tab settings are in place.
      object.SetActive(false);
    }
    canvasObject.SetActive(false);
    // Empty groups are left out. A canvas with one overlay and two state screens adds one entry to
    // each manager list, both naming that canvas; a canvas with no screens adds none.
    if (!overlays.Screens.empty()) screens.canvasScreenGroups.push_back(std::move(overlays));
    if (!states.Screens.empty()) screens.canvasScreenGroupsGameSate.push_back(std::move(states));
  }

  // Has to run before the panel search below, or the panels on the HUD's own canvas would be
  // missing from the manager's list. That search includes inactive objects because the screens are
  // already switched off by now.
  BuildHud(scene, content, hud);
  // Every HUD panel, on the head-up display's canvas or on a screen.
  for (HudBase* panel : scene.FindObjectsOfType<HudBase>(true)) hud.m_Screens.emplace_back(panel);

  engine::GameObject& managerObject = scene.CreateObject("UIManager");
  auto& key = managerObject.AddComponent<PauseMenuKey>();
  // Without a pause screen in the content, the key keeps its default pause states.
  if (const UiContent::Screen* pause = content.FindScreen(Type::PauseScreen)) key.pauseStates = pause->pauseStates;
  managerObject.AddComponent<UIManager>();
}

}  // namespace game
