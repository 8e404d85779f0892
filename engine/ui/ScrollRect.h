#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: a content rectangle (usually larger) moved inside a viewport rectangle (its
// own rectangle unless set; give it a RectMask to clip). The content is a child of the
// viewport. Dragging moves the content along the allowed axes; after a release it glides on
// (inertia) and slows down; it is kept inside the viewport (Clamped), pulled back after being
// dragged past the edge (Elastic), or left free (Unrestricted).
//
// The normalised position along an axis is 0 with the content's left (bottom) edge at the
// viewport's, 1 with its right (top) edge at the viewport's. OnValueChanged reports the
// normalised position whenever the content moved: at once when set from code (also while the
// component is switched off, so a tween of the position is seen), and at the end of the step
// for drags and gliding. It glides in real time, so it also works while the game is paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Seconds the elastic pull takes, roughly.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds);
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // Fraction of the speed kept after one second of gliding.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate);

  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool Dragging() const { return dragging_; }

  float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  Event<glm::vec2>& OnValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  // Both in the viewport's space; content bounds are widened to the viewport's size when smaller.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content, moved by `delta` (viewport space), would have to go back to stay inside.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  glm::vec2 NormalizedPositions() const;
  void SetContentAnchoredPosition(glm::vec2 position);
  glm::vec2 ViewportToContentParent(glm::vec2 delta) const;
  glm::vec2 ContentParentToViewport(glm::vec2 delta) const;
  void RememberPosition();
  void RaiseIfMoved();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  mutable Ref<RectTransform> ownRect_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStartLocal_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};

  glm::vec2 prevPosition_{0.0f};
  Bounds prevViewBounds_;
  Bounds prevContentBounds_;
  Event<glm::vec2> onValueChanged_;
};

}  // namespace engine
