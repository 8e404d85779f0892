#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/rooms/eDifficulty.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RoomData;

// The marker of one room on a lane: it shows the room's type icon and, for combat rooms, its
// difficulty, records its own world position in the room (the level manager travels there), and
// turns into an explosion once the room is completed. Start and end markers of a node hold no room.
//
// A marker goes from shown to destroyed once and never back: its interface and object are
// hidden when its room is completed (at once when the room manager reports it, after 0.5 s
// when the room was completed before the marker was set up or switched on again).
class RoomController : public engine::Component {
 public:
  static constexpr double kCompletionCheckDelay = 0.5;

  bool showDifficulty = true;
  engine::Ref<engine::GameObject> roomUI;
  engine::Ref<engine::GameObject> roomObject;
  engine::Ref<engine::GameObject> roomExplosionFX;
  engine::Ref<engine::Image> roomIcon;
  engine::Ref<engine::GameObject> diffultyPanel;
  engine::Ref<engine::Text> diffultyText;

  void SetRoomData(RoomData* room);
  RoomData* GetRoomData() const { return _roomData; }
  bool HasBeenDestroyed() const { return _hasBeenDestroyed; }
  bool IsInitialized() const { return _isInitialized; }

  // The colour of a difficulty label (white for a value outside the enumeration).
  static glm::vec4 DifficultyColor(eDifficulty difficulty);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetupUI();
  void ScheduleCompletionCheck(bool initial);
  void CheckCompletion(bool initial);
  void HandleRoomCompleted(RoomData* room);
  void ShowRoom(bool visible);

  RoomData* _roomData = nullptr;
  bool _hasBeenDestroyed = false;
  bool _isInitialized = false;
  engine::Subscription roomCompleted_;
  engine::SequenceHandle completionCheck_;
};

}  // namespace game
