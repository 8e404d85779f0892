/*
 * Reads the talent catalogue, the card layout and the talent screen's layout from JSON, then
 * builds the screen in a scene. Install comes first: it loads the documents, records faults in the
 * diagnostics and registers the card template. BuildScreens later creates the canvas and wires the
 * components. Between the two, element names are kept as strings in Refs maps, checked against the
 * layout while loading and turned into objects once the layout is built. A name that failed its
 * check is not stored, so it ends as a null reference rather than a failed lookup. The template's
 * builder reads this object's layouts and must not outlive it.
 */
#include "game/perks/TalentContent.h"

#include <string_view>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ContentEnums.h"
#include "game/enemies/KnownFields.h"
#include "game/perks/TalentCard.h"
#include "game/perks/TalentCardManager.h"
#include "game/perks/TalentCardSelectionScreen.h"
#include "game/perks/TalentsData.h"
#include "game/player/WeaponChoiceButton.h"
#include "game/scene/TemplateRegistry.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UiSceneBuilder.h"

namespace game {

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::Field;

// One row of a table that drives both the reading and the unknown-field check: a JSON key, the
// kind of element its value must name, and whether leaving it out is an error.
struct RefSpec {
  std::string_view field;
  std::string_view needs;  // "image", "text", "button" or any element
  bool required = true;
};

// Used for the grid's card and for the reveal's showcase card, so both accept the same keys.
const std::vector<RefSpec> kCardRefs{{"_CardLocked", ""},         {"_BG", "image"},
                                     {"_Icon", "image"},          {"_CardName", "text"},
                                     {"_Rarity", "text", false},  {"_Description", "text", false},
                                     {"_Button", "button", false}};

// The keys double as lookup names in BuildScreens, so a key renamed here must be renamed there
// too, or its reference silently becomes null.
const std::vector<RefSpec> kScreenRefs{
    {"_contentParent", ""}, {"_OnDrawButton", "button"},    {"_AmountText", "text"},     {"_TextName", "text", false},
    {"_DrawAnimation", ""}, {"_highlightImage", "", false}, {"_InfoText", "text", false}};

const std::vector<RefSpec> kWeaponRefs{
    {"_Icon", "image"}, {"_Name", "text"}, {"_State", "text"}, {"_PriceIcon", "", false}, {"_Equipped", "", false}};

// Reads the members of `refs` named by the specs, each an element of `scope`'s subtree; other
// members of `object` must be in `others`.
TalentContent::Refs ReadRefs(const Field& object, const UiElement& scope, const std::vector<RefSpec>& specs) {
  TalentContent::Refs out;
  for (const RefSpec& s : specs) {
    const Field f = object[s.field];
    // An optional field that is absent passes silently. Errors do not stop the loop, so one load
    // reports the problems of several fields.
    if (!f.Exists()) {
      if (s.required) f.Error("missing (expected the name of an element of the layout)");
      continue;
    }
    const std::string name = f.String();
    if (scope.CheckReference(f, name, s.needs)) out.emplace(std::string(s.field), name);
  }
  return out;
}

// The views are not copies: they point at the text of the tables and of the caller's literals,
// which must live as long as the result.
std::vector<std::string_view> Keys(const std::vector<RefSpec>& specs, std::initializer_list<std::string_view> more) {
  std::vector<std::string_view> keys(more);
  for (const RefSpec& s : specs) keys.push_back(s.field);
  return keys;
}

// Reports the error on the unknown member itself, so the message points at the misspelt key. The
// rest of the object is still read.
void RejectUnknown(const Field& object, const std::vector<std::string_view>& known) {
  for (const auto& [key, value] : object.Members()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) value.Error("unknown field");
  }
}

// Null stands both for a field that was not stored while loading and for an element that is not in
// the subtree; callers pass it on as a missing reference.
engine::GameObject* Find(engine::GameObject& root, const TalentContent::Refs& refs, const char* field) {
  auto it = refs.find(field);
  return it == refs.end() ? nullptr : FindInSubtree(root, it->second);
}

// Looks on the named element itself, not on its children, so the layout must name the element that
// carries the component.
template <class T>
T* FindComponent(engine::GameObject& root, const TalentContent::Refs& refs, const char* field) {
  engine::GameObject* object = Find(root, refs, field);
  return object ? object->GetComponent<T>() : nullptr;
}

// scope is where the names are searched and need not be the card's own object: in the template the
// layout sits below the card, in the showcase they are the same object.
void WireCard(TalentCard& card, engine::GameObject& scope, const TalentContent::Refs& refs) {
  card._CardLocked = Find(scope, refs, "_CardLocked");
  card._BG = FindComponent<engine::Image>(scope, refs, "_BG");
  card._Icon = FindComponent<engine::Image>(scope, refs, "_Icon");
  card._CardName = FindComponent<engine::Text>(scope, refs, "_CardName");
  card._Rarity = FindComponent<engine::Text>(scope, refs, "_Rarity");
  card._Description = FindComponent<engine::Text>(scope, refs, "_Description");
  card._Button = FindComponent<engine::Button>(scope, refs, "_Button");
}

// An absent key keeps the default without an error. A bad pair is reported and replaced as a
// whole, not per component: (0, 16) as cellSize gives back the default for both, while as spacing
// it is accepted. The finite test is needed because infinity would pass the comparisons.
glm::vec2 ReadSize(const Field& object, std::string_view key, glm::vec2 value, bool positive) {
  if (!object.Has(key)) return value;
  const Field f = object[key];
  const glm::vec2 v = f.Vec2(value);
  const bool ok =
      std::isfinite(v.x) && std::isfinite(v.y) && (positive ? v.x > 0.0f && v.y > 0.0f : v.x >= 0.0f && v.y >= 0.0f);
  return f.Require(ok,
                   positive ? "expected two finite numbers greater than 0" : "expected two finite numbers of 0 or more")
             ? v
             : value;
}

}  // namespace

// ---------------------------------------------------------------- loading

void TalentContent::LoadCard(const Field& root) {
  RejectUnknownFields(root, {"card", "layout"});
  // The layout is loaded before the references, which are checked against it.
  cardLayout = UiElement::Load(root["layout"]);
  const Field card = root["card"];
  if (!card.IsObject()) {
    card.Error(card.Exists() ? "expected an object" : "missing (expected the card's elements)");
    return;
  }
  RejectUnknown(card, Keys(kCardRefs, {}));
  cardRefs = ReadRefs(card, cardLayout, kCardRefs);
}

void TalentContent::LoadSelection(const Field& root, const std::string& file, const std::vector<eWeapon>* weapons) {
  RejectUnknownFields(root, {"screen", "layout", "talentScreen", "weapons", "sortingOrder"});
  // The general screen loader fills the common part first; the checks below then narrow it to what
  // this screen can work with. They record errors but do not stop, so the remaining sections are
  // read as well.
  selectionScreen = UiContent::LoadScreen(root, file);
  const Field def = root["screen"];
  if (selectionScreen.type != UiContent::ScreenType::ScreenBase) {
    def["type"].Error("must be ScreenBase (the talent screen adds its own component)");
  }
  if (selectionScreen.screen != eScreen::CardSelection) def["m_Screen"].Error("must be CardSelection");
  // The home screen behind it plays on; a pause would leave the Idle state and close it.
  if (selectionScreen.pauseGame) def["m_pauseGame"].Error("the talent screen must not pause the game");
  root.ReadAtLeast("sortingOrder", sortingOrder, 0.0);

  const Field t = root["talentScreen"];
  if (!t.IsObject()) {
    t.Error(t.Exists() ? "expected an object" : "missing (expected the talent screen's elements)");
  } else {
    RejectUnknown(t, Keys(kScreenRefs,
                          {"_GreyScale", "_TargetColor", "infoHint", "columns", "cellSize", "spacing", "_TalentCard"}));
    screenRefs = ReadRefs(t, selectionScreen.layout, kScreenRefs);
    // Cleared before filling, so loading again does not add the names twice.
    greyScale.clear();
    for (const Field& g : t["_GreyScale"].Items()) {
      const std::string name = g.String();
      if (selectionScreen.layout.CheckReference(g, name)) greyScale.push_back(name);
    }
    targetColor = t.Color("_TargetColor", targetColor);
    infoHint = t.String("infoHint", "");
    t.ReadAtLeast("columns", columns, 1.0);
    cellSize = ReadSize(t, "cellSize", cellSize, true);
    spacing = ReadSize(t, "spacing", spacing, false);
    // The highlight is placed where a card is, so it must share the cards' parent.
    auto parent = screenRefs.find("_contentParent");
    auto highlight = screenRefs.find("_highlightImage");
    if (parent != screenRefs.end() && highlight != screenRefs.end()) {
      // The name passed its check when the references were read, so the element is found. Only
      // direct children count: a highlight nested deeper would have another origin for its
      // position.
      const UiElement* cards = selectionScreen.layout.Find(parent->second);
      bool child = false;
      // Without a highlight the comparison is skipped altogether, as that element is optional.
      for (const UiElement& c : cards->children) child = child || c.name == highlight->second;
      t["_highlightImage"].Require(child, "must be a child of the _contentParent element \"" + parent->second + "\"");
    }
    const Field s = t["_TalentCard"];
    if (!s.IsObject()) {
      s.Error(s.Exists() ? "expected an object" : "missing (expected the reveal's card and its elements)");
    } else {
      RejectUnknown(s, Keys(kCardRefs, {"root"}));
      const Field r = s["root"];
      showcase = r.String();
      // The root must exist before its parts can be searched, and they are looked for inside it
      // alone. A part that lies elsewhere in the screen is rejected.
      if (selectionScreen.layout.CheckReference(r, showcase)) {
        showcaseRefs = ReadRefs(s, *selectionScreen.layout.Find(showcase), kCardRefs);
      } else {
        // An empty name tells BuildScreens to build no showcase card.
        showcase.clear();
      }
    }
  }

  const Field w = root["weapons"];
  // Cleared before the section is looked for, so content without weapons leaves no slots behind.
  weaponSlots.clear();
  if (w.Exists()) {
    RejectUnknownFields(w, {"equippedText", "equipText", "slots"});
    equippedText = w.String("equippedText", equippedText);
    equipText = w.String("equipText", equipText);
    for (const Field& slot : w["slots"].Items(true)) {
      RejectUnknown(slot, Keys(kWeaponRefs, {"weapon", "slot"}));
      WeaponSlot ws;
      // A slot with an unknown weapon is dropped, while the slots after it are still read.
      const auto kind = ReadKnownEnum<eWeapon>(slot["weapon"]);
      if (!kind) continue;
      ws.weapon = *kind;
      // A null list skips this check, so a caller without weapon data can still load the screen.
      if (weapons && std::find(weapons->begin(), weapons->end(), ws.weapon) == weapons->end()) {
        slot["weapon"].Error("content/weapons.json has no weapon \"" + EnumName(ws.weapon) + "\"");
        continue;
      }
      bool listed = false;
      // Compares with accepted slots only, and the first one wins. A slot refused for its element
      // name is not in the list, so a later slot for the same weapon is not called a duplicate.
      for (const WeaponSlot& other : weaponSlots) listed = listed || other.weapon == ws.weapon;
      if (listed) {
        slot["weapon"].Error("weapon \"" + EnumName(ws.weapon) + "\" has a slot already");
        continue;
      }
      const Field name = slot["slot"];
      ws.slot = name.String();
      // The slot element must itself be a button, because BuildScreens takes the Button from that
      // same object.
      if (!selectionScreen.layout.CheckReference(name, ws.slot, "button")) continue;
      ws.refs = ReadRefs(slot, *selectionScreen.layout.Find(ws.slot), kWeaponRefs);
      weaponSlots.push_back(std::move(ws));
    }
  }
}

// Must run after LoadCard, as it copies the layout. Anchors from 0 to 1 with no size delta stretch
// the copy over its parent, so the card's content follows when LayOut sizes the root to cellSize.
void TalentContent::MakeTemplate() {
  // The card's root is what the screen places and sizes; the authored layout fills it.
  cardFill_ = cardLayout;
  cardFill_.anchorMin = glm::vec2(0.0f);
  cardFill_.anchorMax = glm::vec2(1.0f);
  cardFill_.sizeDelta = glm::vec2(0.0f);
  cardFill_.anchoredPosition = glm::vec2(0.0f);
  // The builder captures this and reads the layouts and references when a card is made, not now.
  // This object must therefore stay in place and alive while the template is in use.
  cardTemplate = engine::ObjectTemplate("TalentCard", [this](engine::GameObject& root) {
    // The root takes the authored size, since the stretched copy no longer carries one.
    engine::RectTransform::Of(root).SetSizeDelta(cardLayout.sizeDelta);
    engine::GameObject& card = cardFill_.Build(root.scene(), &root.transform());
    // The component goes on the root because BuildCards looks for TalentCard on the spawned object
    // itself, not below it.
    WireCard(root.AddComponent<TalentCard>(), card, cardRefs);
  });
}

bool TalentContent::Install(const std::filesystem::path& contentDir, ContentDiagnostics& diagnostics,
                            TemplateRegistry& registry, TalentsData& catalogue, const std::vector<eWeapon>* weapons) {
  // Diagnostics may already hold errors from other content, so success means that the count did
  // not grow here: 3 before and 3 after gives true, 3 and 5 gives false.
  const std::size_t before = diagnostics.Count();
  const ContentDocument talents =
      ContentDocument::Load((contentDir / kFile).string(), diagnostics, std::string("content/") + kFile);
  // A document that did not load is skipped, and the others are still read, so one call can report
  // problems in several of them.
  if (talents.Loaded()) catalogue.Load(talents.Root());
  auto ui = [&](const char* name) {
    return ContentDocument::Load((contentDir / "ui" / name).string(), diagnostics, std::string("content/ui/") + name);
  };
  const ContentDocument card = ui("talent_card.json");
  if (card.Loaded()) LoadCard(card.Root());
  const ContentDocument selection = ui("talent_selection.json");
  if (selection.Loaded()) LoadSelection(selection.Root(), "content/ui/talent_selection.json", weapons);

  MakeTemplate();
  // Done even after load errors; the return value, not a missing template, tells the caller that
  // something went wrong.
  if (!registry.Register(cardTemplate)) {
    diagnostics.Error(std::string("content/") + kFile, "",
                      "a template named \"" + cardTemplate.name + "\" is already registered");
  }
  return diagnostics.Count() == before;
}

// ---------------------------------------------------------------- the scene

void TalentContent::BuildScreens(engine::Scene& scene, const UiContent& ui, const TalentsData& catalogue) const {
  // Created before the search for a ScreenManager, so talents are handed out also in a scene that
  // has no screens to show them.
  auto& manager = scene.CreateObject("TalentCardManager").AddComponent<TalentCardManager>();
  manager.baseChanceDelay = catalogue.draw.baseChanceDelay;
  // The Cards tab's badge asks the catalogue whether a talent is left to buy.
  for (HUDBottomMenuSelection* tab : scene.FindObjectsOfType<HUDBottomMenuSelection>(true)) {
    // The tab keeps a pointer, so the catalogue must outlive the scene. Tabs created after this
    // call do not get it.
    tab->talentCatalogue = &catalogue;
  }
  ScreenManager* screens = scene.FindObjectOfType<ScreenManager>(true);
  if (!screens) return;

  engine::GameObject& canvas = BuildCanvas(scene, ui, "TalentsCanvas", sortingOrder);
  ScreenManager::CanvasScreenGroup group{&canvas, {}};

  engine::GameObject& object = selectionScreen.layout.Build(scene, &canvas.transform());
  // Found and wired before the screen's own creation step runs, which hides the reveal.
  object.SetActive(false);
  auto& screen = object.AddComponent<TalentCardSelectionScreen>();
  screen.m_Screen = eScreen::CardSelection;
  ApplyScreenSettings(screen, selectionScreen);
  screen._contentParent = Find(object, screenRefs, "_contentParent");
  screen._OnDrawButton = FindComponent<engine::Button>(object, screenRefs, "_OnDrawButton");
  screen._AmountText = FindComponent<engine::Text>(object, screenRefs, "_AmountText");
  screen._TextName = FindComponent<engine::Text>(object, screenRefs, "_TextName");
  screen._DrawAnimation = Find(object, screenRefs, "_DrawAnimation");
  screen._highlightImage = Find(object, screenRefs, "_highlightImage");
  screen._InfoText = FindComponent<engine::Text>(object, screenRefs, "_InfoText");
  screen._TargetColor = targetColor;
  screen.infoHint = infoHint;
  for (const std::string& name : greyScale) {
    engine::GameObject* element = FindInSubtree(object, name);
    if (!element) continue;
    // A named element brings in the graphics of its whole subtree, inactive ones too, so naming a
    // container greys what is inside it.
    for (engine::Graphic* g : element->GetComponentsInChildren<engine::Graphic>(true))
      screen._GreyScale.emplace_back(g);
  }
  screen.columns = columns;
  screen.cellSize = cellSize;
  screen.spacing = spacing;
  // The draw settings are copied, so later changes to the catalogue's settings do not reach this
  // screen.
  screen.settings = catalogue.draw;
  // Here the layout element itself becomes the card, without the extra root that the template
  // adds.
  if (engine::GameObject* root = showcase.empty() ? nullptr : FindInSubtree(object, showcase)) {
    auto& card = root->AddComponent<TalentCard>();
    WireCard(card, *root, showcaseRefs);
    screen._TalentCard = &card;
  }
  for (const WeaponSlot& ws : weaponSlots) {
    // The parts are then looked up below the slot, the same scope in which their names were
    // checked on loading.
    engine::GameObject* slot = FindInSubtree(object, ws.slot);
    if (!slot) continue;
    auto& button = slot->AddComponent<WeaponChoiceButton>();
    button.weapon = ws.weapon;
    button.equippedText = equippedText;
    button.equipText = equipText;
    button._Button = slot->GetComponent<engine::Button>();
    button._Icon = FindComponent<engine::Image>(*slot, ws.refs, "_Icon");
    button._Name = FindComponent<engine::Text>(*slot, ws.refs, "_Name");
    button._State = FindComponent<engine::Text>(*slot, ws.refs, "_State");
    button._PriceIcon = Find(*slot, ws.refs, "_PriceIcon");
    button._Equipped = Find(*slot, ws.refs, "_Equipped");
  }
  group.Screens.emplace_back(&screen);

  // Canvas and screen are both inactive when handed over, so no cards are built here; that waits
  // for the screen's Start.
  canvas.SetActive(false);
  // Added last, once the screen is fully wired, so the manager does not get to see a half-built
  // one.
  screens->canvasScreenGroups.push_back(std::move(group));
}

}  // namespace game
