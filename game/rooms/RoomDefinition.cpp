/*
 * Fills the list of identities and answers lookups by searching it from the front, which is why
 * the first of two equal types wins. The name and icon pointers point into that list, so they must
 * not be kept across another Load.
 */
#include "game/rooms/RoomDefinition.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"

namespace game {

const RoomIdentity* RoomDefinition::Find(RoomType type) const {
  for (const RoomIdentity& id : RoomIdentities) {
    if (id.roomType == type) return &id;
  }
  return nullptr;
}

const std::string* RoomDefinition::GetRoomIcon(RoomType type) const {
  const RoomIdentity* id = Find(type);
  return id ? &id->roomIcon : nullptr;
}

const std::string* RoomDefinition::GetRoomName(RoomType type) const {
  const RoomIdentity* id = Find(type);
  return id ? &id->roomName : nullptr;
}

void RoomDefinition::Load(const engine::content::Field& field) {
  RoomIdentities.clear();
  for (const engine::content::Field& f : field.Items(true)) {
    RejectUnknownFields(f, {"roomType", "roomName", "roomIcon"});
    RoomIdentity id;
    id.roomType = f["roomType"].Enum(EnumTraits<RoomType>::names, RoomType::Combat);
    // The entry is not in the list yet, so Find sees only earlier ones. An unknown name falls back
    // to Combat and must not count as a second Combat.
    if (HoldsEnumName<RoomType>(f["roomType"]) && Find(id.roomType))
      f["roomType"].Error("room type \"" + EnumName(id.roomType) + "\" is listed twice (only the first is used)");
    id.roomName = f["roomName"].String();
    if (f["roomName"].IsString()) f["roomName"].Require(!id.roomName.empty(), "must not be empty");
    id.roomIcon = f.String("roomIcon", "");
    RoomIdentities.push_back(std::move(id));
  }
  if (!field.IsArray()) return;
  // Counting from 0 relies on the enum values having no gaps.
  for (std::size_t i = 0; i < EnumCount<RoomType>(); ++i) {
    const auto type = static_cast<RoomType>(i);
    field.Require(Find(type) != nullptr, "no identity for room type \"" + EnumName(type) + "\"");
  }
}

}  // namespace game
