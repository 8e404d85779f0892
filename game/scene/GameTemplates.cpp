#include "game/scene/GameTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerLevelPanel.h"
#include "game/economy/UIResource.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
  engine::RectTransform::Of(child);
  return child;
}

// A resource counter: the amount, the resource's icon and an add button. Its look and place are
// the head-up display's.
void BuildCounter(engine::GameObject& root, ResourceType type, bool hideIfNull) {
  engine::RectTransform::Of(root);
  auto& counter = root.AddComponent<UIResource>();
  counter.resourceType = type;
  counter.hideIfNull = hideIfNull;
  counter.resourceIcon = &Child(root, "Icon").AddComponent<engine::Image>();
  counter.resourceText = &Child(root, "Amount").AddComponent<engine::Text>();
  engine::GameObject& add = Child(root, "AddButton");
  add.AddComponent<engine::Image>();
  add.AddComponent<engine::Button>();
  counter.ButtonAdd = &add;
}

// The player's level panel: the experience bar, the experience text and the level text.
void BuildProfile(engine::GameObject& root) {
  engine::RectTransform::Of(root);
  auto& panel = root.AddComponent<PlayerLevelPanel>();
  auto& bar = Child(root, "XpBar").AddComponent<engine::Image>();
  bar.SetType(engine::Image::Type::Filled);
  bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar.SetFillAmount(0.0f);
  panel.xpBar = &bar;
  panel.xpText = &Child(root, "XpText").AddComponent<engine::Text>();
  panel.levelText = &Child(root, "LevelText").AddComponent<engine::Text>();
}

}  // namespace

void RegisterGameTemplates(TemplateRegistry& registry) {
  // Interface parts of the resources, for the head-up display to place.
  registry.Register({"CoinsCounter", [](engine::GameObject& root) { BuildCounter(root, ResourceType::Coins, false); }});
  registry.Register({"GemsCounter", [](engine::GameObject& root) { BuildCounter(root, ResourceType::Gems, true); }});
  registry.Register({"PlayerProfile", [](engine::GameObject& root) { BuildProfile(root); }});

  // Pooled objects of later subsystems: the wagon (train), the perk station (stations). The reward
  // chest is the perk offers' (PerkContent), the talent card the talent screen's (TalentContent);
  // the wave marker and the flying coin are the head-up display's and the loot's (HudTemplates,
  // LootTemplates).
  for (const char* name : {"TrainUnit", "PerkStation"}) {
    registry.RegisterPlaceholder(name);
  }
  RegisterEnemyTemplates(registry);
  // The generic enemy that the spawner creates every enemy from (enemy AI).
  registry.RegisterPlaceholder("Enemy");
}

}  // namespace game
