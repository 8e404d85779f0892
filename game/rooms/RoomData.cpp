/*
 * Maps the two saved flags of a room onto integer entries of the preferences store, skipping empty
 * keys in both directions.
 */
#include "game/rooms/RoomData.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

namespace {
// Only a stored 1 reads as true; an absent entry falls back to 0 and so reads false.
bool ReadFlag(const std::string& key) { return !key.empty() && engine::Prefs::Store().GetInt(key, 0) == 1; }
void WriteFlag(const std::string& key, bool value) {
  if (key.empty()) return;
  engine::KeyValueStore& store = engine::Prefs::Store();
  store.SetInt(key, value ? 1 : 0);
  store.Save();
}
}  // namespace

bool RoomData::isRoomCompleted() const { return ReadFlag(CompletedKey()); }
void RoomData::setIsRoomCompleted(bool value) const { WriteFlag(CompletedKey(), value); }
bool RoomData::isCurrentRoom() const { return ReadFlag(CurrentRoomKey()); }
void RoomData::setIsCurrentRoom(bool value) const { WriteFlag(CurrentRoomKey(), value); }

}  // namespace game
