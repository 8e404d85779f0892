#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Scene;
class Text;
class Transform;

// Keeps the scene's canvases: lays them out at the start of every step (so what the game changed
// in one step is in place for the next, before input is routed) and again for drawing, lists
// what to draw for the front end, and finds what lies under a screen point. Added by
// EventSystem; canvases register themselves while they are on.
class CanvasSystem final : public SceneSystem {
 public:
  explicit CanvasSystem(Scene& scene);

  int Order() const override { return -950; }
  void EarlyUpdate() override { EnsureLayout(); }

  // Root canvases that are on, in draw order (see Canvas). Valid until the next call (a buffer
  // of the system's, so a step allocates nothing).
  const std::vector<Canvas*>& Canvases() const;

  // Drives the screen-overlay canvases from the screen size, applies the automatic layout and
  // places every element's Transform.
  void UpdateLayout();
  // UpdateLayout, unless it already ran in this step's early phase.
  void EnsureLayout();

  // Every graphic to draw this frame, in draw order (lays out first). Graphics switched off,
  // fully transparent or entirely outside their masks are left out.
  std::vector<UIDrawItem> DrawList();

  // The raycast targets under a screen point on screen-overlay canvases, topmost first,
  // leaving out those below a canvas group that does not block raycasts and those clipped away
  // by a mask. Uses the rectangles as they stand (call UpdateLayout after changing them).
  std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
  Graphic* Raycast(glm::vec2 screenPoint);

  // Text measuring is the front end's (it knows the font). Until one is installed, an estimate:
  // half the font size per character, 1.2 × the font size per line.
  using TextMeasurer = std::function<glm::vec2(const Text& text, float maxWidth)>;
  void SetTextMeasurer(TextMeasurer measurer) {
    measurer_ = std::move(measurer);
    ++measurerVersion_;  // every text may measure differently now
  }
  glm::vec2 MeasureText(const Text& text, float maxWidth) const;
  static glm::vec2 EstimateText(const Text& text, float maxWidth);

 private:
  friend class Canvas;

  struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    UIRect clip;
  };
  using Visitor = std::function<void(Graphic&, const WalkState&)>;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Walk(const RectTransform& node, bool overlay, WalkState state, const Visitor& visit);
  void WalkBelow(const Transform& node, bool overlay, const WalkState& state, const Visitor& visit);

  std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<Canvas*> rootScratch_;
  mutable std::vector<Canvas*> overlayScratch_;
  std::vector<Canvas*> layoutScratch_;
  std::int64_t layoutFrame_ = -1;
  TextMeasurer measurer_;
  std::uint64_t measurerVersion_ = 0;
};

}  // namespace engine
