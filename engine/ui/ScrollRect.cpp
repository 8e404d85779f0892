/*
 * Moves a content rectangle under a viewport by drag, glide or code, and reports the resulting
 * normalised position. Drag handlers place the content from the point where the drag began;
 * LateUpdate then either measures the drag's speed or, once released, springs or glides with it.
 * Bounds and edge offsets are computed in the viewport's space, while anchored positions and
 * velocity_ are in the space of the content's parent, so deltas are converted between the two. The
 * prev* fields hold the last reported state, against which RaiseIfMoved decides whether to raise
 * the event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Resistance past an edge: the result grows ever more slowly and stays below viewSize, keeping the
// sign of the input. A stretch of 100 in a view of 200 gives (1 - 1/1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
  content_.Reset(content);
  // Takes the new content's place as the baseline, so the swap itself is not reported as a move.
  RememberPosition();
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  if (RectTransform* own = ownRect_.Get()) return own;
  // Looked up on first need and kept in a mutable reference, which is why this const method can
  // fill it. The result may still be null, so callers check.
  ownRect_.Reset(gameObject().GetComponent<RectTransform>());
  return ownRect_.Get();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_.Reset(viewport);
  RememberPosition();
}

void ScrollRect::SetElasticity(float seconds) {
  // A rejected value leaves the old setting in force; a NaN would otherwise spread through
  // SmoothDamp into the content's position.
  if (std::isfinite(seconds) && seconds >= 0.0f) elasticity_ = seconds;
}

void ScrollRect::SetDecelerationRate(float rate) {
  if (std::isfinite(rate)) decelerationRate_ = std::clamp(rate, 0.0f, 1.0f);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* view = Viewport();
  if (!view) return {};
  const UIRect r = view->Rect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* content = content_.Get();
  const RectTransform* view = Viewport();
  if (!content || !view) return {};
  Bounds b;
  bool first = true;
  for (const glm::vec3& corner : content->WorldCorners()) {
    // Going through world corners takes in the content's own scale and rotation; the result is the
    // axis-aligned box around them.
    const glm::vec2 p(view->transform().InverseTransformPoint(corner));
    b.min = first ? p : glm::min(b.min, p);
    b.max = first ? p : glm::max(b.max, p);
    first = false;
  }
  // Content smaller than the view counts as view-sized, spread around its pivot.
  const glm::vec2 excess = ViewBounds().Size() - b.Size();
  const glm::vec2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // With a view of 100, content of 60 and pivot 0.25, the excess of 40 moves min down by 10 and
    // max up by 30. The box is then as large as the view, so small content has a single resting
    // place, set by its pivot.
    if (excess[axis] > 0.0f) {
      b.min[axis] -= excess[axis] * pivot[axis];
      b.max[axis] += excess[axis] * (1.0f - pivot[axis]);
    }
  }
  return b;
}

// Zero on axes that are switched off and for Unrestricted movement. For a view of 0..100 and
// content at 20..320 after the move, the low edge leaves a gap of 20, so the offset is -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted || !content_) return offset;
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const bool allowed[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!allowed[axis]) continue;
    const float lo = content.min[axis] + delta[axis];
    const float hi = content.max[axis] + delta[axis];
    if (lo > view.min[axis]) {
      offset[axis] = view.min[axis] - lo;
    } else if (hi < view.max[axis]) {
      offset[axis] = view.max[axis] - hi;
    }
  }
  return offset;
}

glm::vec2 ScrollRect::ViewportToContentParent(glm::vec2 delta) const {
  const RectTransform* view = Viewport();
  const RectTransform* content = content_.Get();
  if (!view || !content) return delta;
  // Converted as a vector, so only rotation and scale count, not the origins of the two spaces.
  const glm::vec3 world = view->transform().TransformVector(glm::vec3(delta, 0.0f));
  const Transform* parent = content->transform().Parent();
  return parent ? glm::vec2(parent->InverseTransformVector(world)) : glm::vec2(world);
}

glm::vec2 ScrollRect::ContentParentToViewport(glm::vec2 delta) const {
  const RectTransform* view = Viewport();
  const RectTransform* content = content_.Get();
  if (!view || !content) return delta;
  const Transform* parent = content->transform().Parent();
  const glm::vec3 world = parent ? parent->TransformVector(glm::vec3(delta, 0.0f)) : glm::vec3(delta, 0.0f);
  return glm::vec2(view->transform().InverseTransformVector(world));
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (!content_ || !Viewport()) return 0.0f;
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const float hidden = content.Size()[axis] - view.Size()[axis];
  // Nothing is hidden, so the division below would be by zero or by rounding noise; the answer is
  // one end or the other.
  if (hidden <= 0.0f || math::Approximately(content.Size()[axis], view.Size()[axis])) {
    return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
  }
  // View 0..100 and content -50..250: 200 units are hidden, 50 of them before the view, giving
  // 0.25.
  return (view.min[axis] - content.min[axis]) / hidden;
}

glm::vec2 ScrollRect::NormalizedPositions() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

// Inverts NormalizedPosition: 0.25 with 200 hidden units puts the content's low edge 50 below the
// view's. The value is not limited to 0..1, and the axis may be one that dragging is not allowed
// to move.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content || !Viewport() || !std::isfinite(value)) return;
  const Bounds view = ViewBounds();
  const Bounds bounds = ContentBounds();
  const float hidden = bounds.Size()[axis] - view.Size()[axis];
  const float wantMin = view.min[axis] - value * hidden;
  glm::vec2 move(0.0f);
  move[axis] = wantMin - bounds.min[axis];
  // Differences this small are left alone, so setting the position it already has does not stop a
  // glide.
  if (std::abs(move[axis]) > 0.01f) {
    content->SetAnchoredPosition(content->AnchoredPosition() + ViewportToContentParent(move));
    velocity_[axis] = 0.0f;
  }
  RaiseIfMoved();
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const glm::vec2 current = content->AnchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) content->SetAnchoredPosition(position);
}

// Drops the speed of an earlier glide, so it does not blend into the speed LateUpdate measures for
// the new drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* content = content_.Get();
  const RectTransform* view = Viewport();
  if (!content || !view) return;
  glm::vec2 local;
  // A failed conversion leaves dragging_ as it was, and OnDrag does nothing while that is false.
  if (!view->ScreenPointToLocal(eventData.position, local)) return;
  pointerStartLocal_ = local;
  contentStartPosition_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* content = content_.Get();
  const RectTransform* view = Viewport();
  if (!dragging_ || !content || !view) return;
  glm::vec2 local;
  if (!view->ScreenPointToLocal(eventData.position, local)) return;
  // Measured from the start of the drag rather than added to the last position, so the rubber
  // band's shortening does not build up from event to event.
  glm::vec2 position = contentStartPosition_ + ViewportToContentParent(local - pointerStartLocal_);
  const glm::vec2 offset = CalculateOffset(ContentParentToViewport(position - content->AnchoredPosition()));
  // Puts the content exactly at the edge; Clamped movement stops here.
  position += ViewportToContentParent(offset);
  if (movementType_ == MovementType::Elastic) {
    const glm::vec2 viewSize = ViewBounds().Size();
    glm::vec2 rubber(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0.0f) rubber[axis] = RubberDelta(offset[axis], viewSize[axis]);
    }
    // Lets part of the overshoot back in. Dragged 100 past the low edge of a 200 view, offset is
    // -100 and rubber about -43, so the content rests about 43 past the edge.
    position -= ViewportToContentParent(rubber);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnEnable() { RememberPosition(); }

void ScrollRect::OnDisable() {
  // Without this, a drag cut short by disabling would resume from its old start point when enabled
  // again.
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content || !Viewport()) return;
  const float dt = time().unscaledDeltaTime;
  // The drag speed below divides by dt.
  if (dt <= 0.0f) return;

  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  // An offset alone is enough to enter, so content left outside by a resize is brought back even
  // at rest.
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = content->AnchoredPosition();
    const glm::vec2 offsetInParent = ViewportToContentParent(offset);
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        // SmoothDamp updates speed by reference; starting it from the glide's velocity lets the
        // content run past the edge and return without a jolt.
        position[axis] = math::SmoothDamp(position[axis], position[axis] + offsetInParent[axis], speed, elasticity_,
                                          std::numeric_limits<float>::infinity(), dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second however many steps that took. Below 1 unit per second it
        // is cut to zero, since decay alone would go on and on.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      // Checks the position about to be set, not the current one, so the content is not shown past
      // the edge for a frame.
      const glm::vec2 back = CalculateOffset(ContentParentToViewport(position - content->AnchoredPosition()));
      position += ViewportToContentParent(back);
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_) {
    const glm::vec2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
    // Blends towards the newest speed to even out jerky pointer input: a 0.02 s step takes a fifth
    // of it, and steps of 0.1 s or more take it whole.
    velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
  }
  // Must come after the speed measurement, because it overwrites prevPosition_.
  RaiseIfMoved();
}

void ScrollRect::RememberPosition() {
  if (const RectTransform* content = content_.Get()) prevPosition_ = content->AnchoredPosition();
  prevViewBounds_ = ViewBounds();
  prevContentBounds_ = ContentBounds();
}

void ScrollRect::RaiseIfMoved() {
  const RectTransform* content = content_.Get();
  if (!content) return;
  const glm::vec2 position = content->AnchoredPosition();
  const Bounds view = ViewBounds();
  const Bounds bounds = ContentBounds();
  // The bounds are compared too, since a resize changes the normalised position without moving the
  // content.
  if (position == prevPosition_ && view == prevViewBounds_ && bounds == prevContentBounds_) return;
  // Stored before raising, so a listener that sets the position again is compared with the new
  // state and does not set off the same report endlessly.
  prevPosition_ = position;
  prevViewBounds_ = view;
  prevContentBounds_ = bounds;
  onValueChanged_.Raise(NormalizedPositions());
}

}  // namespace engine
