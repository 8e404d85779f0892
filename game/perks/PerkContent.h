#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "game/perks/ChestSettings.h"
#include "game/perks/PerkOfferSettings.h"
#include "game/ui/UiContent.h"
#include "game/ui/UiLayout.h"

namespace engine {
class AnimatorController;
class Scene;
}  // namespace engine

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

class PerksData;
class TemplateRegistry;

// What the perk offers are made of, beside the catalogue itself:
//
//   content/perks.json       the catalogue (read into PerksData), and the two chests: the
//                            treasure deal's reward chest and the chest standing in a room
//   content/ui/perk_card.json       the card every offer shows, and which element is which
//   content/ui/perk_selection.json  the perk choice screen and where its cards go
//   content/ui/checkpoint.json      the checkpoint screen and its four deal panels
//
// It registers the templates "PerkCard", "ChestReward" (the pool's reward chest) and "PerkChest",
// and builds the two screens into the game scene on a canvas of their own, above the game's
// screens, with the perk manager. Belongs to the scene's asset set; templates and scene objects
// point into it.
class PerkContent {
 public:
  static constexpr const char* kFile = "perks.json";

  struct DealPanel {
    CheckPointDealType dealType = CheckPointDealType::DevilDeal;
    std::string panel;                        // element name in the checkpoint layout
    std::map<std::string, std::string> refs;  // field → element name
  };

  RewardChestSettings rewardChest;
  PerkChestSettings perkChest;

  UiElement cardLayout;
  std::map<std::string, std::string> cardRefs;
  UiContent::Screen selectionScreen;
  std::string cardsParent;
  float cardStep = 420.0f;  // reference pixels between stacked cards
  UiContent::Screen checkpointScreen;
  std::vector<DealPanel> deals;
  int sortingOrder = 10;

  engine::ObjectTemplate cardTemplate;
  engine::ObjectTemplate rewardChestTemplate;
  engine::ObjectTemplate perkChestTemplate;

  PerkContent() = default;
  PerkContent(const PerkContent&) = delete;
  PerkContent& operator=(const PerkContent&) = delete;

  // Reads the files above from `contentDir` (the catalogue into `catalogue`), builds and
  // registers the templates. Returns whether all of it was sound.
  bool Install(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
               TemplateRegistry& registry, PerksData& catalogue);

  // Adds the perk manager and the two screens to the game scene being built, after the game's
  // own screens (the screen manager must exist). The catalogue gives the offers' tuning.
  void BuildScreens(engine::Scene& scene, const UiContent& ui, const PerksData& catalogue) const;

 private:
  void LoadChests(const engine::content::Field& root);
  void LoadCard(const engine::content::Field& root);
  void LoadSelection(const engine::content::Field& root, const std::string& file);
  void LoadCheckpoint(const engine::content::Field& root, const std::string& file);
  void MakeTemplates();

  UiElement cardFill_;  // the card layout filling the card's root
  std::shared_ptr<const engine::AnimatorController> chestAnimation_;
};

}  // namespace game
