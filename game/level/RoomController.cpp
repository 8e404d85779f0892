/*
 * Keeps a room's marker in step with the completion state of its RoomData. Completion arrives by
 * two routes: the room manager's event while the marker is enabled, and a delayed check that is
 * scheduled when a room is assigned or the marker is enabled again. Both end by setting
 * _hasBeenDestroyed, and from then on neither route acts. The check's `initial` flag separates a
 * room that was just assigned from one found completed on a later enable, which also becomes the
 * current room.
 */
#include "game/level/RoomController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomDefinition.h"
#include "game/rooms/RoomManager.h"

namespace game {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

glm::vec4 RoomController::DifficultyColor(eDifficulty difficulty) {
  switch (difficulty) {
    case eDifficulty::Easy:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case eDifficulty::Medium:
      return {0.0f, 1.0f, 1.0f, 1.0f};
    case eDifficulty::Hard:
      return {1.0f, 0.64f, 0.0f, 1.0f};
    case eDifficulty::VeryHard:
      return {0.6f, 0.0f, 0.0f, 1.0f};
    case eDifficulty::Extreme:
      return {1.0f, 0.0f, 1.0f, 1.0f};
    case eDifficulty::Impossible:
      return {1.0f, 0.0f, 0.0f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Passing null only clears the pointer; the other methods test for it, so a check that is still
// pending then does nothing.
void RoomController::SetRoomData(RoomData* room) {
  _roomData = room;
  if (room) {
    if (room->isCurrentRoom()) RoomManager::Instance()->SetPreviousCurrentRoom(room);
    room->SetRoomPosition(transform().Position());
    ScheduleCompletionCheck(true);
    SetupUI();
    _isInitialized = true;
  }
}

void RoomController::ShowRoom(bool visible) {
  SetActive(roomUI, visible);
  SetActive(roomObject, visible);
}

void RoomController::SetupUI() {
  if (!_roomData) return;
  if (engine::Image* icon = roomIcon.Get()) {
    const RoomDefinition* definitions = DataManager::GetRoomDefinition();
    const std::string* sprite = definitions ? definitions->GetRoomIcon(_roomData->roomType) : nullptr;
    // With no definitions or no icon for the room type, the sprite is set to an empty name, so the
    // icon does not keep an earlier room's sprite.
    icon->SetSprite(sprite ? *sprite : std::string());
  }
  const bool combat = _roomData->IsCombatRoom();
  SetActive(diffultyPanel, combat && showDifficulty);
  if (combat && showDifficulty) {
    if (engine::Text* label = diffultyText.Get()) {
      label->SetText(EnumName(_roomData->roomDifficulty));
      label->SetColor(DifficultyColor(_roomData->roomDifficulty));
    }
  }
  // A room completed before it was assigned hides its marker here without an explosion, and the
  // flag makes the check scheduled just before return at once.
  if (_roomData->isRoomCompleted()) {
    ShowRoom(false);
    _hasBeenDestroyed = true;
  }
}

void RoomController::ScheduleCompletionCheck(bool initial) {
  if (!_roomData || _hasBeenDestroyed) return;
  // Stopping the earlier check leaves one pending at most, carrying the latest `initial` value.
  completionCheck_.Stop();
  completionCheck_ = Invoke([this, initial] { CheckCompletion(initial); }, kCompletionCheckDelay);
}

void RoomController::CheckCompletion(bool initial) {
  // Tested again because the room may have been completed or cleared during the delay.
  if (!_roomData || _hasBeenDestroyed) return;
  const bool completed = _roomData->isRoomCompleted();
  ShowRoom(!completed);
  if (completed && !initial) {
    // Switched on again after its room was completed: this is now the room where the player
    // object resumes.
    SetActive(roomExplosionFX, true);
    RoomManager* manager = RoomManager::Instance();
    manager->SetPreviousRoomNotCurrent();
    _roomData->SetCurrentRoom(true);
    manager->SetPreviousCurrentRoom(_roomData);
  } else {
    SetActive(roomExplosionFX, false);
  }
  if (completed) _hasBeenDestroyed = true;
}

void RoomController::HandleRoomCompleted(RoomData* room) {
  // The event reports every completed room to each subscribed marker, so a marker ignores rooms
  // other than its own.
  if (!room || room != _roomData || _hasBeenDestroyed) return;
  ShowRoom(false);
  SetActive(roomExplosionFX, true);
  _hasBeenDestroyed = true;
}

void RoomController::OnEnable() {
  roomCompleted_ = RoomManager::OnRoomCompleted.Subscribe([this](RoomData* room) { HandleRoomCompleted(room); });
  SetActive(roomExplosionFX, false);
  // Completions are missed while the marker is disabled, so it looks again after the delay. Before
  // a room has been assigned there is nothing to check.
  if (_isInitialized) ScheduleCompletionCheck(false);
}

void RoomController::OnDisable() { roomCompleted_.Reset(); }

}  // namespace game
