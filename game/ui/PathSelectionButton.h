#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PathData;

// One lane's button on the path selection screen: a press chooses its path option of the
// current fork (LevelManager::SelectPath). It shows the path it stands for: the path's name and,
// for each of its rooms in travel order, the room type's icon and name with the room's
// difficulty (in the difficulty's colour) or, for rooms without a fight, what they give.
//
// The button's parts are found by name in its subtree when it wakes: kPathName (a text),
// kRooms (the holder of the room rows, which it fills) and kSelected (shown while its path is
// the chosen one).
class PathSelectionButton : public engine::Component {
 public:
  static constexpr const char* kPathName = "PathName";
  static constexpr const char* kRooms = "Rooms";
  static constexpr const char* kSelected = "Selected";
  // Room rows shown at most: a lane holds few rooms, and more would leave the card.
  static constexpr int kMaxRows = 4;

  int pathIndex = -1;
  engine::Ref<engine::Button> m_Button;

  void SetPathIndex(int index) { pathIndex = index; }
  int GetPathIndex() const { return pathIndex; }

  // Shows `path` (nothing of it when none).
  void ShowPath(const PathData* path);
  void SetSelected(bool selected);
  // The rows last shown, for the screen's tests.
  int RowCount() const { return rows_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press();
  void FindParts();

  engine::Ref<engine::Text> name_;
  engine::Ref<engine::GameObject> roomsHolder_;
  engine::Ref<engine::GameObject> selected_;
  engine::Subscription click_;
  int rows_ = 0;
  bool partsFound_ = false;
};

}  // namespace game
