/*
 * Turns the room records of the content file into RoomData objects and reports what is wrong with
 * them. Load reads the room identities first, then passes each record to ReadRoom, which checks
 * the record by itself; clashes between the ids of different rooms are checked in Load, where all
 * of them are known. Errors are reported through the field they concern and reading goes on, so
 * one pass can report several and a room with errors is still stored.
 */
#include "game/rooms/RoomCatalog.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/content/Field.h"
#include "game/core/GameData.h"
#include "game/core/StorageManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/KnownFields.h"
#include "game/rooms/RoomDefinition.h"

namespace game {

namespace {

using engine::content::Field;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A room's id is a saved key of its own: it must not be one of the game's other keys.
bool IsOtherSavedKey(std::string_view id) {
  for (const char* key : {GameData::kCurrentGameLevelKey, GameData::kHighestGameLevelKey, GameData::kCurrentLevelKey,
                          GameData::kHighScoreLevelKey, GameData::kCurrentWeaponKey, StorageManager::kSoundKey,
                          StorageManager::kHapticsKey, "TutoMine"}) {
    if (id == key) return true;
  }
  // These keys are families, so the start of the id decides: "TrapLevel_3" is refused because its
  // first 10 characters are "TrapLevel_". An id shorter than the prefix is compared whole and does
  // not match.
  for (std::string_view prefix :
       {EnemiesData::KILLS_PREFIX, EnemiesData::COLOR_KILLS_PREFIX, std::string_view("ResourceAmount"),
        std::string_view("resourceUnlocked"), std::string_view("UpgradeProperty_"), std::string_view("PerkUsage_"),
        std::string_view("PerkUnlocked_"), std::string_view("TalentUnlocked_"), std::string_view("TrapCount_"),
        std::string_view("TrapLevel_")}) {
    if (id.substr(0, prefix.size()) == prefix) return true;
  }
  // The unlock flags put the weapon name in front, so they are built per weapon, such as
  // "GunisUnlocked", and compared whole.
  for (std::string_view weapon : EnumTraits<eWeapon>::names) {
    if (id == std::string(weapon) + "isUnlocked") return true;
  }
  return false;
}

}  // namespace

// The catalogue owns the room. The pointer holds until the next Load, which destroys the rooms
// read before.
RoomData* RoomCatalog::FindRoom(std::string_view roomId) const {
  for (const auto& room : rooms_) {
    if (room->roomId == roomId) return room.get();
  }
  return nullptr;
}

// Never returns null: a value that can't be used leaves its default or fallback in the room,
// beside the reported error.
std::unique_ptr<RoomData> RoomCatalog::ReadRoom(const Field& f, const Context& context) {
  auto room = std::make_unique<RoomData>();
  RejectUnknownFields(f, {"roomId", "roomName", "roomType", "roomDifficulty", "roomIcon", "waves", "repairAmount",
                          "armorAmount", "perkChoiceCount", "availableWeapons"});
  const Field idField = f["roomId"];
  room->roomId = idField.String();
  // The checks on the text apply only to a real string; otherwise a missing or mistyped id would
  // also be called empty.
  if (idField.IsString()) {
    if (room->roomId.empty()) {
      idField.Error("must not be empty (it is the key of the room's saved flags)");
    } else if (IsOtherSavedKey(room->roomId)) {
      idField.Error("room id " + Quoted(room->roomId) + " would share its saved flag with another saved value");
    }
  }
  room->roomName = f.String("roomName", "");
  room->roomType = f["roomType"].Enum(EnumTraits<RoomType>::names, room->roomType);
  if (f.Has("roomDifficulty"))
    room->roomDifficulty = f["roomDifficulty"].Enum(EnumTraits<eDifficulty>::names, room->roomDifficulty);
  room->roomIcon = f.String("roomIcon", "");

  const Field wavesField = f["waves"];
  for (const Field& w : wavesField.Items()) {
    room->waves.push_back(WaveData::Load(w, context.enemies, WaveData::PlayedBy::RoomManager));
  }

  // An unknown type name leaves the default, Combat, in the room. Without this flag a misspelled
  // type would also be reported as a combat room without waves.
  const bool typeKnown = HoldsEnumName<RoomType>(f["roomType"]);
  const RoomType type = room->roomType;
  const bool mystery = type == RoomType::Mystery;  // may turn into any of Combat, Repair, Lucky, Armory
  // A missing or empty list is an error here, but a "waves" value that is not a list is left out,
  // so this message is not added for it.
  if (typeKnown && room->IsCombatRoom() && room->waves.empty() && !(wavesField.Exists() && !wavesField.IsArray()))
    f["waves"].Error("a " + EnumName(type) + " room needs at least one wave");
  if (typeKnown && !room->IsCombatRoom() && !mystery && !room->waves.empty())
    wavesField.Error("a " + EnumName(type) + " room plays no waves");

  // An absent key keeps the default of RoomData, so a Repair room without "repairAmount" repairs
  // 50.
  auto amount = [&](const char* key, float& value) {
    if (!f.Has(key)) return;
    value = f[key].Float(value);
    f[key].AtLeast(0.0);
  };
  amount("repairAmount", room->repairAmount);
  amount("armorAmount", room->armorAmount);
  if (f.Has("perkChoiceCount")) {
    room->perkChoiceCount = f["perkChoiceCount"].Int(room->perkChoiceCount);
    // The minimum of 1 holds only for rooms that can show perk buttons; other types may carry 0.
    if (type == RoomType::Lucky || mystery) f["perkChoiceCount"].AtLeast(1.0);
  }

  const Field weaponsField = f["availableWeapons"];
  for (const Field& w : weaponsField.Items()) {
    const eWeapon weapon = w.Enum(EnumTraits<eWeapon>::names, eWeapon::Gun);
    // An unknown name comes back as the fallback Gun. Skipping it keeps a Gun nobody listed out of
    // the room, and out of the duplicate check.
    if (!HoldsEnumName<eWeapon>(w)) continue;
    if (std::find(room->availableWeapons.begin(), room->availableWeapons.end(), weapon) !=
        room->availableWeapons.end()) {
      w.Error("weapon " + Quoted(EnumName(weapon)) + " is offered twice");
      continue;
    }
    // A weapon without an asset is reported but still added, so the check for an empty list below
    // does not fire for the same mistake.
    if (context.weapons &&
        std::find(context.weapons->begin(), context.weapons->end(), weapon) == context.weapons->end())
      w.Error("no weapon asset for " + Quoted(EnumName(weapon)) + " in content/weapons.json");
    room->availableWeapons.push_back(weapon);
  }
  if (typeKnown && (type == RoomType::Armory || mystery) && room->availableWeapons.empty() &&
      !(weaponsField.Exists() && !weaponsField.IsArray())) {
    // An armory without weapon buttons could never be completed.
    weaponsField.Error(mystery ? "a Mystery room needs at least one weapon (it may turn into an Armory)"
                               : "an Armory room needs at least one weapon");
  }
  return room;
}

void RoomCatalog::Load(const Field& root, RoomDefinition& definition, const Context& context) {
  rooms_.clear();
  RejectUnknownFields(root, {"RoomIdentities", "Rooms"});
  definition.Load(root["RoomIdentities"]);

  std::map<std::string, std::string, std::less<>> idPaths;  // id -> path of the room that uses it
  const Field list = root["Rooms"];
  for (const Field& f : list.Items(true)) {
    auto room = ReadRoom(f, context);
    const std::string& id = room->roomId;
    // Rooms without an id keep no saved flags, so they cannot clash and several of them may exist.
    if (!id.empty()) {
      const std::string path = f["roomId"].Path();
      if (auto it = idPaths.find(id); it != idPaths.end()) {
        f["roomId"].Error("room id " + Quoted(id) + " is already used by " + it->second +
                          " (the two rooms would share their saved flags)");
      } else {
        idPaths.emplace(id, path);
      }
    }
    // A room with a repeated id is stored too; FindRoom then returns the earlier one, as it
    // searches in list order.
    rooms_.push_back(std::move(room));
  }
  // "A" + "CurrentRoom" must not be the id of another room.
  for (const auto& [id, path] : idPaths) {
    // This runs after the whole list is read because either room of such a pair may come first.
    const std::string currentKey = id + std::string(RoomData::kCurrentRoomSuffix);
    if (auto it = idPaths.find(currentKey); it != idPaths.end()) {
      list.Diagnostics().Error(
          list.File(), it->second,
          "room id " + Quoted(currentKey) + " is the current-room key of room " + Quoted(id) + " (" + path + ")");
    }
  }
  // The minimum is only asked of a real list, so a "Rooms" value of another kind does not get this
  // message too.
  if (list.IsArray()) list.Require(!rooms_.empty(), "at least one room is needed");
}

}  // namespace game
