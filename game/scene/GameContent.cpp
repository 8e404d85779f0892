/*
 * Fills a GameContent from a content folder and cross-checks the result. Load registers object
 * templates, then opens the JSON files in dependency order, because a later file may name what an
 * earlier one defined. A document that does not load skips its own reader while the rest goes on,
 * and several checks against it are dropped or given a null pointer, which avoids follow-on
 * errors. Checks that compare different files wait until both sides are in memory. Problems gather
 * in the shared diagnostics, and their count decides what Load returns.
 */
#include "game/scene/GameContent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Field.h"
#include "engine/math/Math.h"
#include "game/camera/EffectsSceneBuilder.h"
#include "game/economy/LootTemplates.h"
#include "game/player/PlayerTemplates.h"
#include "game/scene/GameTemplates.h"
#include "game/ui/ContentNameCheck.h"
#include "game/ui/HudTemplates.h"

namespace game {

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::Field;

// Where a uniqueID was first met, kept so that the error for a second use can name both places.
struct IdUse {
  std::string file;
  std::string path;
};

// Two properties sharing a uniqueID would share their saved levels.
template <class Sheet>
void CollectIds(const Sheet& sheet, const std::string& file, const std::string& prefix,
                std::map<std::string, IdUse>& seen, ContentDiagnostics& diagnostics) {
  for (std::size_t i = 0; i < sheet.properties.size(); ++i) {
    const std::string& id = sheet.properties[i].property.uniqueID;
    // Properties without an id are left out, so two empty ids do not clash.
    if (id.empty()) continue;
    const std::string path = prefix + "properties[" + std::to_string(i) + "].property.uniqueID";
    // emplace keeps the entry already there, so a third use is also reported against the first.
    // With id "hp" in player_data.json properties[0] and train_data.json properties[2], the error
    // is filed under the train's path and points back to the player's.
    auto [it, inserted] = seen.emplace(id, IdUse{file, path});
    if (!inserted)
      diagnostics.Error(file, path,
                        "uniqueID \"" + id + "\" is already used by " + it->second.file + ": " + it->second.path);
  }
}

// A health stat must give at least 1 point at every level the sheet reaches: at 0 or below the
// character or the train would be dead before the first hit (or never die).
template <class Sheet, class Kind>
void CheckHealth(const Sheet& sheet, Kind kind, const std::string& file, ContentDiagnostics& diagnostics) {
  // Bounds the loop below when a sheet gives a huge maximum level.
  constexpr int kMostLevelsChecked = 1000;
  for (std::size_t i = 0; i < sheet.properties.size(); ++i) {
    if (sheet.properties[i].type != kind) continue;
    const UpgradeProperty& p = sheet.properties[i].property;
    // With defaultLevel 1 and defaultMaxLevel 50 the levels 1 to 50 are checked; with
    // defaultMaxLevel 5000 the check stops at 1001. A maximum below the default level still leaves
    // the default level itself to check.
    const int last = std::min(std::max(p.defaultMaxLevel, p.defaultLevel), p.defaultLevel + kMostLevelsChecked);
    for (int level = p.defaultLevel; level <= last; ++level) {
      const float value = p.ValueAt(level, p.valueSubtractor, p.minValueRequired);
      // The finite test comes first so that NaN or infinity never reaches the rounding. It is the
      // rounded integer that must reach 1, not the raw float.
      if (std::isfinite(value) && engine::math::RoundToInt(value) >= 1) continue;
      std::ostringstream m;
      m << EnumName(kind) << " must be at least 1 at every level from " << p.defaultLevel << " to " << last << " (is "
        << value << " at level " << level << ")";
      diagnostics.Error(file, "properties[" + std::to_string(i) + "].property", m.str());
      // One error per property is enough: the first failing level is named and the higher ones are
      // not tried.
      break;
    }
  }
}

}  // namespace

// The order of the steps matters: templates before the files that name them, enemies before the
// track flow, weapons before talents and rooms, and looks after scene.json. Move a step only after
// checking which members it is handed.
bool GameContent::Load(const std::filesystem::path& contentDir, ContentDiagnostics& diagnostics) {
  const std::size_t before = diagnostics.Count();
  RegisterGameTemplates(templates);
  // The effects first: other content names their particle effects.
  effects.Load(contentDir, diagnostics);
  RegisterEffectTemplates(templates, effects);
  // loot and ui are handed over here while still unloaded; they are filled near the end of this
  // function. Code behind these templates can count on their values only after that.
  LootTemplates::Register(templates, loot);
  HudTemplates::Register(templates, ui);
  // The enemy template is built when an enemy is made, after everything here is loaded.
  enemyTemplates.dressLoot = [this](engine::GameObject& healthBar, EnemyResourcesManager& enemyLoot) {
    LootTemplates::DressEnemy(healthBar, enemyLoot, loot, templates);
  };

  // Files named in content are opened through the folder's LoadNamed, which keeps them inside it.
  const engine::content::ContentFolder folder(contentDir);
  // Shared by the plain files below. Callers test Loaded() before touching Root(), and a failure
  // does not end the load, so one run can report problems from several files.
  auto open = [&](const char* name) { return folder.Load(name, diagnostics); };

  const ContentDocument gameDataDoc = open("game_data.json");
  if (gameDataDoc.Loaded()) gameData.Load(gameDataDoc.Root());

  const ContentDocument resourcesDoc = open("resources.json");
  if (resourcesDoc.Loaded()) resources.Load(resourcesDoc.Root(), &templates);

  const ContentDocument playerDoc = open("player_data.json");
  if (playerDoc.Loaded()) playerData.Load(playerDoc.Root());

  const ContentDocument trainDoc = open("train_data.json");
  if (trainDoc.Loaded()) trainData.Load(trainDoc.Root());

  // Before the weapons: they name the character's projectile and effect templates.
  const ContentDocument playerSceneDoc = open("player_scene.json");
  if (playerSceneDoc.Loaded()) {
    player.Load(playerSceneDoc.Root());
    PlayerTemplates::Register(player, templates, diagnostics);
  }

  const ContentDocument weaponsDoc = open("weapons.json");
  // Emptied even when weapons.json fails to load, so a repeated Load neither appends to the old
  // list nor keeps it. Raw pointers from an earlier WeaponPointers() dangle after this.
  weapons.clear();
  if (weaponsDoc.Loaded()) {
    const Field list = weaponsDoc.Root()["Weapons"];
    for (const Field& w : list.Items(true)) {
      auto weapon = std::make_unique<Weapon>();
      weapon->Load(w, &templates);
      const Field kind = w["weaponData"]["weapon"];
      // Only a weapon name that parses takes part in the duplicate test. Otherwise two entries
      // with unreadable names could hold the same fallback value and be reported as duplicates as
      // well.
      const bool known = kind.IsString() && EnumFromName<eWeapon>(kind.String()).has_value();
      bool listed = false;
      for (const auto& other : weapons)
        listed = listed || (known && other->weaponData.weapon == weapon->weaponData.weapon);
      if (listed)
        kind.Error("weapon \"" + EnumName(weapon->weaponData.weapon) + "\" is listed twice (only the first is used)");
      // A duplicate is kept in the list too. Dropping it would shift the indices from which the
      // uniqueID paths at the end of Load are built.
      weapons.push_back(std::move(weapon));
    }
    // Asked only of a real array, so a "Weapons" value of the wrong type does not get this message
    // on top.
    if (list.IsArray()) list.Require(!weapons.empty(), "at least one weapon is needed");
  }

  // The enemies' templates first: the catalogue names them.
  const ContentDocument enemyTemplatesDoc = open("enemy_templates.json");
  if (enemyTemplatesDoc.Loaded()) enemyTemplates.Load(enemyTemplatesDoc.Root(), templates);
  const ContentDocument enemiesDoc = open("enemies.json");
  if (enemiesDoc.Loaded()) enemies.Load(enemiesDoc.Root(), &templates);
  // Needs both files: with one of them missing, the comparison would report names that are absent
  // only because their file did not load.
  if (enemiesDoc.Loaded() && enemyTemplatesDoc.Loaded()) enemyTemplates.Check(enemies, templates, diagnostics);

  // A null catalogue stands for "enemies.json did not load", as opposed to a loaded catalogue that
  // is empty.
  trackFlow.Install(contentDir, diagnostics, templates, enemiesDoc.Loaded() ? &enemies : nullptr);
  stations.Install(contentDir, diagnostics, templates);
  const ContentDocument spawnerDoc = open(SpawnerSettings::kFile);
  if (spawnerDoc.Loaded()) spawner.Load(spawnerDoc.Root(), &templates);
  traps.Install(contentDir, diagnostics, templates);
  {
    // Trap content refers to levels by name, so this has to follow trackFlow.Install, which
    // provides the track levels.
    std::vector<std::string> levelNames;
    for (const auto& level : trackFlow.levels) levelNames.push_back(level->levelName);
    traps.CheckLevelNames(levelNames, diagnostics);
  }

  perkOffers.Install(contentDir, diagnostics, templates, perks);
  {
    // Lives only for this block, so the pointer passed to Install is valid just during the call.
    // The room context below builds its own copy for the same reason.
    std::vector<eWeapon> weaponKinds;
    for (const auto& w : weapons) weaponKinds.push_back(w->weaponData.weapon);
    talentScreens.Install(contentDir, diagnostics, templates, talents, weaponsDoc.Loaded() ? &weaponKinds : nullptr);
  }

  const ContentDocument roomsDoc = open("rooms.json");
  if (roomsDoc.Loaded()) {
    std::vector<eWeapon> weaponKinds;
    for (const auto& w : weapons) weaponKinds.push_back(w->weaponData.weapon);
    RoomCatalog::Context context;
    context.enemies = enemiesDoc.Loaded() ? &enemies : nullptr;  // no cross-checks against a missing catalogue
    context.weapons = weaponsDoc.Loaded() ? &weaponKinds : nullptr;
    roomCatalog.Load(roomsDoc.Root(), rooms, context);
  }

  nodeFlow.Load(contentDir, diagnostics, roomsDoc.Loaded() ? &roomCatalog : nullptr, levels);
  nodeFlow.RegisterTemplates(templates, diagnostics);

  const ContentDocument soundsDoc = open("sounds.json");
  if (soundsDoc.Loaded()) sounds.Load(soundsDoc.Root());

  const ContentDocument poolsDoc = open("pools.json");
  // Comes after the steps above that are handed the registry, since pool rows are read against the
  // templates in it.
  if (poolsDoc.Loaded()) pools.Load(poolsDoc.Root(), templates);

  cameras.Load(contentDir, diagnostics);
  ui.Load(contentDir, diagnostics);
  ui.CheckPlayable(diagnostics);
  loot.Load((contentDir / LootLook::kFile).string(), diagnostics);
  // The name check compares against the sprite list, so it is skipped when the sprites did not
  // load cleanly. It also reads ui, perkOffers and talentScreens, which must be loaded by now.
  if (sprites.Load(contentDir, diagnostics)) CheckNames(contentDir, diagnostics);
  CheckLevelCarousel(diagnostics);

  const ContentDocument sceneDoc = open("scene.json");
  if (sceneDoc.Loaded()) scene.Load(sceneDoc.Root());
  // Each level's look over the palette it names.
  for (const auto& level : trackFlow.levels) {
    // Has to follow scene.Load, which reads the palettes. It runs even when scene.json did not
    // load, and then resolves against whatever looks already holds.
    level->look = scene.looks.Resolve(level->lookSpec, diagnostics);
    // A ground colour is optional in a look; without one the level's scenery keeps its own.
    if (level->look.ground) level->scenery.ground.color = *level->look.ground;
  }
  for (const auto& level : levels) level->look = scene.looks.Resolve(level->lookSpec, diagnostics);

  if (playerDoc.Loaded())
    CheckHealth(playerData, PlayerPropertyType::PlayerHealth, "content/player_data.json", diagnostics);
  if (trainDoc.Loaded()) CheckHealth(trainData, TrainPropertyType::TrainHealth, "content/train_data.json", diagnostics);

  // One map serves the player, the train and all weapons, so a clash between two files is found as
  // well as one inside a file.
  std::map<std::string, IdUse> ids;
  CollectIds(playerData, "content/player_data.json", "", ids, diagnostics);
  CollectIds(trainData, "content/train_data.json", "", ids, diagnostics);
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    CollectIds(weapons[i]->weaponData.weaponUpgradeData, "content/weapons.json",
               "Weapons[" + std::to_string(i) + "].weaponData.weaponUpgradeData.", ids, diagnostics);
  }
  // Only problems added during this call count; those already in diagnostics do not make it fail.
  return diagnostics.Count() == before;
}

// Gathers two sets per kind for ContentNameCheck: names holds what the content really provides,
// vocabulary the names the enum knows. A screen can therefore be a valid eScreen name and still
// have nothing built for it.
void GameContent::CheckNames(const std::filesystem::path& contentDir, ContentDiagnostics& diagnostics) const {
  ContentNameCheck check;
  check.rules = ContentNameCheck::GameRules();
  using K = ContentNameCheck::Kind;
  auto& spriteNames = check.names[static_cast<std::size_t>(K::Sprite)];
  spriteNames.insert(sprites.Names().begin(), sprites.Names().end());
  auto& screenNames = check.names[static_cast<std::size_t>(K::Screen)];
  auto& panelNames = check.names[static_cast<std::size_t>(K::HudPanel)];
  for (std::string_view name : EnumTraits<eScreen>::names)
    check.vocabulary[static_cast<std::size_t>(K::Screen)].emplace(name);
  for (std::string_view name : EnumTraits<eHud>::names)
    check.vocabulary[static_cast<std::size_t>(K::HudPanel)].emplace(name);
  // A std::function because the lambda calls itself for the children; a HUD panel may sit at any
  // depth of a layout.
  std::function<void(const UiElement&)> panels = [&](const UiElement& e) {
    if (e.hud) panelNames.insert(EnumName(e.hud->hud));
    for (const UiElement& child : e.children) panels(child);
  };
  for (const UiContent::CanvasDef& c : ui.canvases) {
    for (const UiContent::Screen& screen : c.screens) {
      // A screen without an overlay does not count as existing, though its layout is still
      // searched for panels.
      if (screen.overlay) screenNames.insert(EnumName(screen.screen));
      panels(screen.layout);
    }
  }
  for (const UiElement& layout : ui.hud.layout) panels(layout);
  // Screens that their subsystems build from files of their own.
  for (const UiContent::Screen* screen :
       {&perkOffers.selectionScreen, &perkOffers.checkpointScreen, &talentScreens.selectionScreen}) {
    if (screen->overlay && screen->screen != eScreen::None) screenNames.insert(EnumName(screen->screen));
  }
  check.Check(contentDir, diagnostics);
}

// Walks the layouts of the canvases' screens to find carousels at any depth.
void GameContent::CheckLevelCarousel(ContentDiagnostics& diagnostics) const {
  // The carousel chooses among the track levels: one item per level, no more and no fewer.
  std::function<void(const UiElement&)> walk = [&](const UiElement& e) {
    // Nothing is compared when there are no track levels. Otherwise a carousel of 3 items beside 4
    // track levels is an error, filed at the carousel's own file and path.
    if (e.levelCarousel && !trackFlow.levels.empty() && e.levelCarousel->levels.size() != trackFlow.levels.size()) {
      diagnostics.Error(e.levelCarousel->file, e.levelCarousel->levelsPath,
                        "lists " + std::to_string(e.levelCarousel->levels.size()) + " levels, but there are " +
                            std::to_string(trackFlow.levels.size()) + " track levels");
    }
    for (const UiElement& child : e.children) walk(child);
  };
  for (const UiContent::CanvasDef& c : ui.canvases) {
    for (const UiContent::Screen& screen : c.screens) walk(screen.layout);
  }
}

// Non-owning pointers in list order. The weapons sit behind unique_ptr, so growing the vector does
// not move them, but they die with this object or at the next Load.
std::vector<Weapon*> GameContent::WeaponPointers() const {
  std::vector<Weapon*> out;
  for (const auto& w : weapons) out.push_back(w.get());
  return out;
}

// The node-flow levels only; the track levels live in trackFlow. The content keeps ownership.
std::vector<LevelData*> GameContent::LevelPointers() const {
  std::vector<LevelData*> out;
  for (const auto& l : levels) out.push_back(l.get());
  return out;
}

}  // namespace game
