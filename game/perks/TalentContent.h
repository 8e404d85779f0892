#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ObjectTemplate.h"
#include "game/progression/eWeapon.h"
#include "game/ui/UiContent.h"
#include "game/ui/UiLayout.h"

namespace engine {
class Scene;
}

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

class TalentsData;
class TemplateRegistry;

// What the talents are made of:
//
//   content/talents.json             the catalogue (read into TalentsData) and how a draw goes
//   content/ui/talent_card.json      the card of the talent screen, and which element is which
//   content/ui/talent_selection.json the talent screen behind the home screen's Cards tab: the
//                                    grid of cards, the draw button, the reveal, and the weapons
//                                    the player can buy and equip there
//
// It registers the template "TalentCard" (the pool's cards), and builds the screen into the game
// scene on a canvas of its own, above the game's screens, with the talent manager. Belongs to the
// scene's asset set; templates and scene objects point into it.
class TalentContent {
 public:
  static constexpr const char* kFile = "talents.json";

  // A card's fields and the element each names.
  using Refs = std::map<std::string, std::string>;

  struct WeaponSlot {
    eWeapon weapon = eWeapon::Gun;
    std::string slot;  // element with a button
    Refs refs;
  };

  UiElement cardLayout;
  Refs cardRefs;
  UiContent::Screen selectionScreen;
  Refs screenRefs;                     // the screen's fields
  std::vector<std::string> greyScale;  // elements greyed while a draw is not affordable
  glm::vec4 targetColor{1.0f};
  std::string infoHint;
  int columns = 4;
  glm::vec2 cellSize{236.0f, 262.0f};
  glm::vec2 spacing{16.0f, 16.0f};
  std::string showcase;  // the reveal's card
  Refs showcaseRefs;
  std::vector<WeaponSlot> weaponSlots;
  std::string equippedText = "Equipped";
  std::string equipText = "Equip";
  int sortingOrder = 5;

  engine::ObjectTemplate cardTemplate;

  TalentContent() = default;
  TalentContent(const TalentContent&) = delete;
  TalentContent& operator=(const TalentContent&) = delete;

  // Reads the files above from `contentDir` (the catalogue into `catalogue`) and registers the
  // card template. `weapons` are the weapon kinds of the game, for the weapon slots (none: not
  // checked). Returns whether all of it was sound.
  bool Install(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
               TemplateRegistry& registry, TalentsData& catalogue, const std::vector<eWeapon>* weapons);

  // Adds the talent manager and the talent screen to the game scene being built, after the
  // game's own screens (the screen manager and the home screen's tabs must exist).
  void BuildScreens(engine::Scene& scene, const UiContent& ui, const TalentsData& catalogue) const;

 private:
  void LoadCard(const engine::content::Field& root);
  void LoadSelection(const engine::content::Field& root, const std::string& file, const std::vector<eWeapon>* weapons);
  void MakeTemplate();

  UiElement cardFill_;  // the card layout filling the card's root
};

}  // namespace game
