/*
 * Turns the perk content files into settings, object templates and two finished screens. Install
 * reads the files, checks every element name against the layout it refers to, then builds and
 * registers the templates from what was read. BuildScreens runs later, once per scene, and uses
 * the checked names to find the built elements and hand them to the components it adds. The link
 * between the two halves is the map from field to element name: its keys are listed in the specs
 * at the top and looked up again as plain strings further down, so both places have to change
 * together. Problems in the content are reported to the diagnostics and loading goes on, so one
 * run can show many of them.
 */
#include "game/perks/PerkContent.h"

#include <array>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ContentEnums.h"
#include "game/enemies/KnownFields.h"
#include "game/perks/CheckPointScreen.h"
#include "game/perks/Chest.h"
#include "game/perks/ChestCallbacks.h"
#include "game/perks/ChestSelect.h"
#include "game/perks/DevilDeal.h"
#include "game/perks/ExchangeRoom.h"
#include "game/perks/PerkChest.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"
#include "game/perks/RepairDeal.h"
#include "game/perks/TressureDeal.h"
#include "game/scene/TemplateRegistry.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UiSceneBuilder.h"

namespace game {

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::Field;

// One reference that a content file may give: the key it is written under and the kind of element
// it has to name. An optional one may be left out silently, but when it is given its name is
// checked like the others.
struct RefSpec {
  std::string_view field;
  std::string_view needs;  // "image", "text", "button" or any element
  bool required = true;
};

// MakeTemplates looks these keys up by the same spelling. A key missing here would be reported as
// unknown when a file uses it, and the card's field would stay null.
constexpr std::array<RefSpec, 7> kCardRefs{{{"cardBG", "image"},
                                            {"perkIcon", "image"},
                                            {"perkTitle", "text"},
                                            {"perkRarity", "text"},
                                            {"perkDescription", "text"},
                                            {"selectButton", "button"},
                                            {"glowEffect", "image", false}}};

// The references each deal's panel takes, under the keys BuildScreens looks up for that deal. An
// empty kind accepts any element, which suits parents and objects that are only needed as such.
std::vector<RefSpec> DealRefs(CheckPointDealType type) {
  switch (type) {
    case CheckPointDealType::DevilDeal:
      return {{"_NoThanksButton", "button"}, {"perkCardParent", ""}, {"priceText", "text", false}};
    case CheckPointDealType::ExchangeRoom:
      return {{"usedPerkCardParent", ""},
              {"newPerkCardParent", ""},
              {"noThanksButton", "button"},
              {"noUsedPerksMessage", ""}};
    case CheckPointDealType::RepairDeal:
      return {{"perkCardsParent", ""}};
    case CheckPointDealType::TressureDeal:
      return {{"_TapToOpen", "button"}, {"chestPicture", "image"}, {"open", "", false}, {"parti", "", false}};
  }
  return {};
}

// Reads `refs` (an object of field → element name) against the specs, each name checked in
// `scope`'s subtree.
std::map<std::string, std::string> ReadRefs(const Field& refs, const UiElement& scope,
                                            const std::vector<RefSpec>& specs) {
  // Works in two passes: the first reports keys that no spec has, the second goes through the
  // specs and keeps the names that pass the check. For a devil deal that gives only a valid
  // _NoThanksButton and a key "foo", "foo" is unknown, perkCardParent is missing, priceText is
  // passed over as optional, and the result holds one entry.
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : refs.Members()) {
    bool known = false;
    for (const RefSpec& s : specs) known = known || s.field == key;
    if (!known) value.Error("unknown reference (no such field)");
  }
  for (const RefSpec& s : specs) {
    const Field f = refs[s.field];
    if (!f.Exists()) {
      if (s.required) f.Error("missing (expected the name of an element of the layout)");
      continue;
    }
    const std::string name = f.String();
    if (scope.CheckReference(f, name, s.needs)) out.emplace(std::string(s.field), name);
  }
  return out;
}

// Null when the field was left out or its name was rejected on loading, since neither gets into
// the map. Callers pass that null on for optional fields.
engine::GameObject* Find(engine::GameObject& root, const std::map<std::string, std::string>& refs, const char* field) {
  auto it = refs.find(field);
  return it == refs.end() ? nullptr : FindInSubtree(root, it->second);
}

// As Find, but for a component on the element; null also when the element has no such component.
template <class T>
T* FindComponent(engine::GameObject& root, const std::map<std::string, std::string>& refs, const char* field) {
  engine::GameObject* object = Find(root, refs, field);
  return object ? object->GetComponent<T>() : nullptr;
}

// Only reports; the screen keeps what was loaded. BuildScreens sets m_Screen itself, so a wrong
// value in the file shows up as an error here and not as a screen under another number.
void ReadOverlay(const UiContent::Screen& screen, const Field& def, eScreen expected) {
  if (screen.type != UiContent::ScreenType::ScreenBase) {
    def["type"].Error("must be ScreenBase (the perk subsystem adds its own component)");
  }
  if (screen.screen != expected) def["m_Screen"].Error("must be " + EnumName(expected));
}

}  // namespace

// ---------------------------------------------------------------- loading

void PerkContent::LoadChests(const Field& root) {
  // Reads both chests from the catalogue's file. The two are independent, so an error in one does
  // not stop the other from being read, and a missing section is an error that leaves that chest's
  // settings as they were.
  const Field r = root["rewardChest"];
  if (r.Exists()) {
    RejectUnknownFields(r, {"distanceAhead", "appearDelay", "dropTime", "dropHeight", "openTime", "completeTime",
                            "coinCount", "coinValue", "lidAngle", "shakeDuration", "shakeAmplitude", "shakeFrequency",
                            "lidHinge", "parts", "lidParts"});
    RewardChestSettings& c = rewardChest;
    r.ReadAtLeast("distanceAhead", c.distanceAhead, 0.0);
    r.ReadAtLeast("appearDelay", c.appearDelay, 0.0);
    r.ReadPositive("dropTime", c.dropTime);
    r.ReadAtLeast("dropHeight", c.dropHeight, 0.0);
    r.ReadPositive("openTime", c.openTime);
    r.ReadPositive("completeTime", c.completeTime);
    r.ReadAtLeast("coinCount", c.coinCount, 0.0);
    r.ReadAtLeast("coinValue", c.coinValue, 0.0);
    // The angle may have either sign, as it decides which way the lid turns, so it is read without
    // a lower bound and keeps its default when absent.
    if (r.Has("lidAngle")) c.lidAngle = r["lidAngle"].Float(c.lidAngle);
    r.ReadAtLeast("shakeDuration", c.shakeDuration, 0.0);
    r.ReadAtLeast("shakeAmplitude", c.shakeAmplitude, 0.0);
    r.ReadAtLeast("shakeFrequency", c.shakeFrequency, 0.0);
    c.lidHinge = r.Vec3("lidHinge", c.lidHinge);
    // completeTime is also the length of the "Open" clip, so a later openTime would put the
    // opening event past the clip's end. With openTime 1.2, a completeTime of 0.8 is an error,
    // while 1.2 is accepted.
    if (c.completeTime < c.openTime) r["completeTime"].Error("must not come before openTime");
    c.parts = ModelPart::LoadList(r["parts"], true);
    c.lidParts = ModelPart::LoadList(r["lidParts"], true);
  } else {
    r.Error("missing (expected the treasure deal's chest)");
  }
  const Field p = root["perkChest"];
  if (p.Exists()) {
    RejectUnknownFields(p,
                        {"animationDuration", "lidAngle", "openSound", "triggerSize", "lidHinge", "parts", "lidParts"});
    PerkChestSettings& c = perkChest;
    p.ReadPositive("animationDuration", c.animationDuration);
    if (p.Has("lidAngle")) c.lidAngle = p["lidAngle"].Float(c.lidAngle);
    c.openSound = p.String("openSound", "");
    c.triggerSize = p.Vec3("triggerSize", c.triggerSize);
    c.lidHinge = p.Vec3("lidHinge", c.lidHinge);
    c.parts = ModelPart::LoadList(p["parts"], true);
    c.lidParts = ModelPart::LoadList(p["lidParts"], true);
  } else {
    p.Error("missing (expected the room's perk chest)");
  }
}

void PerkContent::LoadCard(const Field& root) {
  RejectUnknownFields(root, {"card", "layout"});
  // The layout has to be loaded first, because the references are checked against its elements.
  cardLayout = UiElement::Load(root["layout"]);
  cardRefs = ReadRefs(root["card"], cardLayout, {kCardRefs.begin(), kCardRefs.end()});
}

void PerkContent::LoadSelection(const Field& root, const std::string& file) {
  RejectUnknownFields(root, {"screen", "layout", "cards"});
  selectionScreen = UiContent::LoadScreen(root, file);
  ReadOverlay(selectionScreen, root["screen"], eScreen::PerkSelectionScreen);
  const Field cards = root["cards"];
  RejectUnknownFields(cards, {"parent", "step"});
  const Field parent = cards["parent"];
  if (!parent.Exists()) {
    parent.Error("missing (expected the element the cards go in)");
  } else {
    const std::string name = parent.String();
    // The name is kept only when the element exists. Otherwise cardsParent stays as it was, empty
    // on a first load, and BuildScreens then leaves the selection's parent unset.
    if (selectionScreen.layout.CheckReference(parent, name)) cardsParent = name;
  }
  // One step serves both screens: BuildScreens gives it to the selection and to each deal.
  cards.ReadPositive("step", cardStep);
}

void PerkContent::LoadCheckpoint(const Field& root, const std::string& file) {
  RejectUnknownFields(root, {"screen", "layout", "deals"});
  checkpointScreen = UiContent::LoadScreen(root, file);
  ReadOverlay(checkpointScreen, root["screen"], eScreen::CheckPointScreen);
  // Cleared so that loading again replaces the panels instead of adding to them.
  deals.clear();
  // Indexed by the number of the deal type, so those numbers have to stay within 0 to 3; a further
  // deal type needs a longer array.
  std::array<bool, 4> seen{};
  for (const Field& d : root["deals"].Items(true)) {
    RejectUnknownFields(d, {"dealType", "panel", "refs"});
    DealPanel panel;
    const std::optional<CheckPointDealType> type = ReadKnownEnum<CheckPointDealType>(d["dealType"]);
    if (!type) continue;
    panel.dealType = *type;
    if (seen[static_cast<std::size_t>(*type)]) {
      d["dealType"].Error("deal " + EnumName(*type) + " is listed twice");
      continue;
    }
    // Marked before the panel is checked, so a deal whose panel name is wrong still counts as
    // listed, and a second entry for it is reported as a duplicate.
    seen[static_cast<std::size_t>(*type)] = true;
    const Field name = d["panel"];
    panel.panel = name.String();
    // Find's result is dereferenced just below, so an entry whose panel is not in the layout has
    // to be dropped here. The references are then looked for inside that panel only, which lets
    // two panels use elements of their own.
    if (!checkpointScreen.layout.CheckReference(name, panel.panel)) continue;
    panel.refs = ReadRefs(d["refs"], *checkpointScreen.layout.Find(panel.panel), DealRefs(*type));
    deals.push_back(std::move(panel));
  }
  const Field list = root["deals"];
  // Tests the deals that were kept, not the entries in the file, so a list whose entries were all
  // rejected fails as well.
  if (list.IsArray()) list.Require(!deals.empty(), "the checkpoint needs at least one deal");
}

// ---------------------------------------------------------------- templates

void PerkContent::MakeTemplates() {
  // The card's root is what offers place and scale; the authored layout fills it.
  cardFill_ = cardLayout;
  // Anchors at 0 and 1 with no size delta stretch the layout over its parent. The root gets the
  // authored size instead, so a card authored at 300 by 420 still comes out at that size, and
  // whoever resizes the root resizes the card with it.
  cardFill_.anchorMin = glm::vec2(0.0f);
  cardFill_.anchorMax = glm::vec2(1.0f);
  cardFill_.sizeDelta = glm::vec2(0.0f);
  cardFill_.anchoredPosition = glm::vec2(0.0f);
  // The builder keeps a pointer to this object and reads its members at each instantiation, so the
  // PerkContent has to stay at its address for as long as the template is used.
  cardTemplate = engine::ObjectTemplate("PerkCard", [this](engine::GameObject& root) {
    engine::RectTransform::Of(root).SetSizeDelta(cardLayout.sizeDelta);
    engine::GameObject& card = cardFill_.Build(root.scene(), &root.transform());
    auto& c = root.AddComponent<PerkUICard>();
    c.cardBG = FindComponent<engine::Image>(card, cardRefs, "cardBG");
    c.perkIcon = FindComponent<engine::Image>(card, cardRefs, "perkIcon");
    c.perkTitle = FindComponent<engine::Text>(card, cardRefs, "perkTitle");
    c.perkRarity = FindComponent<engine::Text>(card, cardRefs, "perkRarity");
    c.perkDescription = FindComponent<engine::Text>(card, cardRefs, "perkDescription");
    c.selectButton = FindComponent<engine::Button>(card, cardRefs, "selectButton");
    c.glowEffect = Find(card, cardRefs, "glowEffect");
  });

  // The reward chest's moments: it drops in, waits, and on "Action" opens, pays and is done.
  auto controller = std::make_shared<engine::AnimatorController>("RewardChest");
  controller->AddParameter("Action", engine::AnimatorParameterType::Trigger);
  // The event sits at the very end of the clip, at the moment the fall is over. The times are
  // fixed into the clips here, so a later change to rewardChest does not reach them.
  controller->AddState("Drop", std::make_shared<engine::AnimationClip>(
                                   "Drop", rewardChest.dropTime, false,
                                   std::vector<engine::AnimationEvent>{{rewardChest.dropTime, "ChestDropped"}}));
  controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
  controller->AddState("Open", std::make_shared<engine::AnimationClip>(
                                   "Open", rewardChest.completeTime, false,
                                   std::vector<engine::AnimationEvent>{{rewardChest.openTime, "chestOpened"},
                                                                       {rewardChest.completeTime, "chestComplete"}}));
  engine::AnimatorTransition landed;
  landed.from = "Drop";
  landed.to = "Idle";
  // The exit time is a share of the clip, so 1 lets the drop play to its end before the chest
  // idles.
  landed.exitTime = 1.0f;
  controller->AddTransition(landed);
  // Both states lead to "Open", so an "Action" that comes while the chest is still falling is not
  // lost but cuts the fall short.
  for (const char* from : {"Drop", "Idle"}) {
    engine::AnimatorTransition open;
    open.from = from;
    open.to = "Open";
    open.conditions.push_back({"Action", engine::AnimatorConditionMode::If, 0.0f});
    controller->AddTransition(open);
  }
  chestAnimation_ = controller;

  rewardChestTemplate = engine::ObjectTemplate("ChestReward", [this](engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    auto& chest = root.AddComponent<Chest>();
    chest.settings = rewardChest;
    // The chest is nested as root, "Animated", "Model" and "Hinge". Moving the model takes the lid
    // along, while turning the hinge moves the lid alone, about the point given by lidHinge and
    // not about its own middle.
    engine::GameObject& animated = scene.CreateObject("Animated", &root.transform());
    auto& animator = animated.AddComponent<engine::Animator>(chestAnimation_);
    auto& callbacks = animated.AddComponent<ChestCallbacks>();
    callbacks._ChestAnimator = &animator;
    callbacks.lidAngle = rewardChest.lidAngle;
    callbacks.dropHeight = rewardChest.dropHeight;
    callbacks.openTime = rewardChest.openTime;
    engine::GameObject& model = scene.CreateObject("Model", &animated.transform());
    ModelPart::BuildAll(rewardChest.parts, model.transform());
    engine::GameObject& hinge = scene.CreateObject("Hinge", &model.transform());
    hinge.transform().SetLocalPosition(rewardChest.lidHinge);
    ModelPart::BuildAll(rewardChest.lidParts, hinge.transform());
    callbacks.model = &model;
    callbacks.lid = &hinge;
    chest._ChestCallBacks = &callbacks;
    // The root with its Chest component stays active and the visible part does not, so a new chest
    // shows nothing until "Animated" is switched on.
    animated.SetActive(false);
  });

  perkChestTemplate = engine::ObjectTemplate("PerkChest", [this](engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    root.SetLayer(engine::Layers::kIgnoreRaycast);
    // Raised by half its height so that the box stands on the chest's base: a height of 2 puts the
    // centre at 1, and the trigger reaches from 0 to 2.
    root.AddComponent<engine::BoxCollider>(perkChest.triggerSize, glm::vec3(0.0f, perkChest.triggerSize.y * 0.5f, 0.0f))
        .SetTrigger(true);
    auto& audio = root.AddComponent<engine::AudioSource>();
    ModelPart::BuildAll(perkChest.parts, root.transform());
    engine::GameObject& hinge = scene.CreateObject("Lid", &root.transform());
    hinge.transform().SetLocalPosition(perkChest.lidHinge);
    ModelPart::BuildAll(perkChest.lidParts, hinge.transform());
    // PerkChest::Awake works out the open rotation from chestLid and lidAngle, so both must be set
    // by the time it runs.
    auto& chest = root.AddComponent<PerkChest>();
    chest.chestLid = &hinge;
    chest.audioSource = &audio;
    chest.openSound = perkChest.openSound;
    chest.animationDuration = perkChest.animationDuration;
    chest.lidAngle = perkChest.lidAngle;
  });
}

bool PerkContent::Install(const std::filesystem::path& contentDir, ContentDiagnostics& diagnostics,
                          TemplateRegistry& registry, PerksData& catalogue) {
  // Success means that nothing was added to the diagnostics during this call. With 3 entries
  // before and 5 after, the result is false; with 3 and 3 it is true, whatever the earlier ones
  // were about.
  const std::size_t before = diagnostics.Count();
  const ContentDocument perks =
      ContentDocument::Load((contentDir / kFile).string(), diagnostics, std::string("content/") + kFile);
  if (perks.Loaded()) {
    catalogue.Load(perks.Root());
    LoadChests(perks.Root());
  }
  auto ui = [&](const char* name) {
    return ContentDocument::Load((contentDir / "ui" / name).string(), diagnostics, std::string("content/ui/") + name);
  };
  const ContentDocument card = ui("perk_card.json");
  if (card.Loaded()) LoadCard(card.Root());
  const ContentDocument selection = ui("perk_selection.json");
  if (selection.Loaded()) LoadSelection(selection.Root(), "content/ui/perk_selection.json");
  const ContentDocument checkpoint = ui("checkpoint.json");
  if (checkpoint.Loaded()) LoadCheckpoint(checkpoint.Root(), "content/ui/checkpoint.json");

  // Comes after all the loading, since the clips and the card's fill layout are made from the
  // values read. It also runs after errors, with whatever settings are there, so the return value
  // is what tells the caller about them.
  MakeTemplates();
  for (const engine::ObjectTemplate* t : {&cardTemplate, &rewardChestTemplate, &perkChestTemplate}) {
    if (!registry.Register(*t)) {
      diagnostics.Error(std::string("content/") + kFile, "",
                        "a template named \"" + t->name + "\" is already registered");
    }
  }
  return diagnostics.Count() == before;
}

// ---------------------------------------------------------------- the scene

void PerkContent::BuildScreens(engine::Scene& scene, const UiContent& ui, const PerksData& catalogue) const {
  // Created before the test for a screen manager, so a scene without one still gets its perk
  // manager, only with no selection screen set.
  auto& manager = scene.CreateObject("PerkManager").AddComponent<PerkManager>();
  ScreenManager* screens = scene.FindObjectOfType<ScreenManager>(true);
  if (!screens) return;

  engine::GameObject& canvas = BuildCanvas(scene, ui, "PerksCanvas", sortingOrder);
  ScreenManager::CanvasScreenGroup group{&canvas, {}};

  // The checkpoint first: a perk choice that comes while a deal is open shows above it.
  engine::GameObject& checkpointObject = checkpointScreen.layout.Build(scene, &canvas.transform());
  auto& checkpoint = checkpointObject.AddComponent<CheckPointScreen>();
  checkpoint.m_Screen = eScreen::CheckPointScreen;
  ApplyScreenSettings(checkpoint, checkpointScreen);
  // Remembers the component made for each deal type, so that the probabilities below can be tied
  // to it.
  std::map<CheckPointDealType, CheckPointDeals*> byType;
  for (const DealPanel& d : deals) {
    engine::GameObject* panel = FindInSubtree(checkpointObject, d.panel);
    if (!panel) continue;
    CheckPointDeals* deal = nullptr;
    // Adds the deal's own component and fills the fields only that deal has; the shared ones
    // follow after the switch. They are written through `deal`, so a new deal type needs a case
    // here that sets it.
    switch (d.dealType) {
      case CheckPointDealType::DevilDeal: {
        auto& devil = panel->AddComponent<DevilDeal>();
        devil._NoThanksButton = FindComponent<engine::Button>(*panel, d.refs, "_NoThanksButton");
        devil.perkCardParent = Find(*panel, d.refs, "perkCardParent");
        devil.priceText = FindComponent<engine::Text>(*panel, d.refs, "priceText");
        deal = &devil;
        break;
      }
      case CheckPointDealType::ExchangeRoom: {
        auto& exchange = panel->AddComponent<ExchangeRoom>();
        exchange.usedPerkCardParent = Find(*panel, d.refs, "usedPerkCardParent");
        exchange.newPerkCardParent = Find(*panel, d.refs, "newPerkCardParent");
        exchange.noThanksButton = FindComponent<engine::Button>(*panel, d.refs, "noThanksButton");
        exchange.noUsedPerksMessage = Find(*panel, d.refs, "noUsedPerksMessage");
        deal = &exchange;
        break;
      }
      case CheckPointDealType::RepairDeal: {
        auto& repair = panel->AddComponent<RepairDeal>();
        repair.perkCardsParent = Find(*panel, d.refs, "perkCardsParent");
        deal = &repair;
        break;
      }
      case CheckPointDealType::TressureDeal: {
        auto& treasure = panel->AddComponent<TressureDeal>();
        treasure._TapToOpen = FindComponent<engine::Button>(*panel, d.refs, "_TapToOpen");
        treasure.chestSettings = rewardChest;
        // The picture carries a component of its own for its two optional parts. Without a picture
        // neither is looked up, and chestPicture stays unset.
        if (engine::GameObject* picture = Find(*panel, d.refs, "chestPicture")) {
          auto& select = picture->AddComponent<ChestSelect>();
          select.open = Find(*panel, d.refs, "open");
          select.parti = Find(*panel, d.refs, "parti");
          treasure.chestPicture = &select;
        }
        deal = &treasure;
        break;
      }
    }
    deal->_CheckPointScreen = &checkpoint;
    deal->cardTemplate = &cardTemplate;
    deal->cardSettings = catalogue.offers;
    deal->dealSettings = catalogue.checkpoint;
    deal->cardStep = cardStep;
    checkpoint._AllCheckPointDeals.emplace_back(deal);
    byType.emplace(d.dealType, deal);
    panel->SetActive(false);
  }
  for (const CheckPointDealSettings::DealProbability& p : catalogue.checkpoint.dealProbabilities) {
    auto it = byType.find(p.dealType);
    // A type with no panel keeps its entry, with a null deal. If the catalogue lists four types
    // and RepairDeal has no panel, there are still four entries and the other three keep their
    // probabilities unchanged, so a reader of the list has to expect null.
    checkpoint.dealProbabilities.push_back({it == byType.end() ? nullptr : it->second, p.probability});
  }
  group.Screens.emplace_back(&checkpoint);
  checkpointObject.SetActive(false);

  engine::GameObject& selectionObject = selectionScreen.layout.Build(scene, &canvas.transform());
  auto& selection = selectionObject.AddComponent<PerkSelectionScreen>();
  selection.m_Screen = eScreen::PerkSelectionScreen;
  ApplyScreenSettings(selection, selectionScreen);
  selection.numberOfPerksToShow = catalogue.offers.numberOfPerksToShow;
  selection.rarityProbabilities = catalogue.offers.rarityProbabilities;
  selection.cardSettings = catalogue.offers;
  selection.cardTemplate = &cardTemplate;
  selection.cardStep = cardStep;
  if (!cardsParent.empty()) selection.perkCardsParent = FindInSubtree(selectionObject, cardsParent);
  manager.perkSelectionScreen = &selection;
  group.Screens.emplace_back(&selection);
  selectionObject.SetActive(false);

  // The canvas, both screens and the deal panels are all left inactive, so nothing shows until it
  // is opened. The group is handed over last because it is moved from, after both screens have
  // been added to it.
  canvas.SetActive(false);
  screens->canvasScreenGroups.push_back(std::move(group));
}

}  // namespace game
