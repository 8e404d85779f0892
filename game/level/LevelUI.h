#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One level of the home screen's carousel: its picture and name, shown in full while selected
// and shrunk away otherwise; a locked level hides its picture in black under a lock and is
// called "Unknown".
class LevelUI : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _CanvasGroup;
  engine::Ref<engine::RectTransform> _PivotIsland;
  std::string _IslandBG;  // the level's picture, for the screen's background
  engine::Ref<engine::GameObject> _LockedImage;
  engine::Ref<engine::Image> _LevelImage;
  std::string _TargetLevelName;
  engine::Ref<engine::Text> _IslandTitle;
  bool _IsLocked = false;
  // Set on the object.
  float fadeDuration = 0.2f;
  float scaleDuration = 0.5f;
  float unselectedScale = 0.7f;

  engine::RectTransform* Rect() const;
  const std::string& IslandBG() const { return _IslandBG; }
  bool IsLocked() const { return _IsLocked; }

  void Selected();
  void Unselected();
  void Unlock();
  void Locked();

 private:
  void Animate(float alpha, float scale);
};

}  // namespace game
