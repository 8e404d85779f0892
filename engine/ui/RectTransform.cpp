#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

const Canvas* RectTransform::DrivingCanvas() const {
  const Canvas* c = gameObject().GetComponent<Canvas>();
  return c && c->DrivesOwnRect() ? c : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = transform().Parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* outermost = nullptr;
  for (const Transform* t = &transform(); t; t = t->Parent()) {
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) outermost = c;
  }
  return outermost;
}

glm::vec2 RectTransform::Size() const {
  if (const Canvas* c = DrivingCanvas()) return c->CanvasSize();
  const RectTransform* parent = ParentRect();
  const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

UIRect RectTransform::Rect() const {
  const glm::vec2 size = Size();
  const glm::vec2 pivot = DrivingCanvas() ? glm::vec2(0.5f) : pivot_;
  return {-pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot) const {
  const UIRect r = Rect();
  return r.position + r.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::SyncSelf() const {
  if (const Canvas* c = DrivingCanvas()) {
    c->Drive();
    return;
  }
  Transform& t = transform();
  const RectTransform* parent = ParentRect();
  const glm::vec2 reference = parent ? parent->AnchorReference(anchorMin_, anchorMax_, pivot_) : glm::vec2(0.0f);
  const glm::vec3 local = t.LocalPosition();
  const void* parentId = t.Parent();
  if (!placed_.valid) {
    // First look at this element: wherever its Transform stands is its anchored position.
    anchoredPosition_ = glm::vec2(local) - reference;
  } else if (local != placed_.written) {
    // Someone moved the Transform. Under the same parent the move is relative to where we put
    // it; after a reparent that kept the world pose, relative to the new parent's anchors.
    anchoredPosition_ = glm::vec2(local) - (parentId == placed_.parent ? placed_.reference : reference);
  }
  // A reparent that kept the local pose keeps the anchored position, as the layout data says.
  const glm::vec3 want(reference + anchoredPosition_, local.z);
  if (want != local) t.SetLocalPosition(want);
  placed_ = {true, parentId, reference, want};
}

void RectTransform::SyncChildren() const {
  for (Transform* child : transform().Children()) {
    if (const RectTransform* rt = child->gameObject().GetComponent<RectTransform>()) {
      rt->SyncSelf();
      rt->SyncChildren();
    }
  }
}

void RectTransform::SyncTransform() const {
  std::vector<const RectTransform*> chain{this};
  for (const RectTransform* p = ParentRect(); p; p = p->ParentRect()) chain.push_back(p);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

namespace {
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

template <class F>
void RectTransform::Edit(F&& change, bool sizeMayChange) {
  // The whole chain: world reads and writes right after the edit see a placed hierarchy.
  SyncTransform();
  change();
  SyncSelf();
  if (sizeMayChange) SyncChildren();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  SyncSelf();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  if (!Finite(value)) return;
  Edit([&] { anchorMin_ = value; }, true);
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
  if (!Finite(value)) return;
  Edit([&] { anchorMax_ = value; }, true);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (!Finite(min) || !Finite(max)) return;
  Edit(
      [&] {
        anchorMin_ = min;
        anchorMax_ = max;
      },
      true);
}
void RectTransform::SetPivot(glm::vec2 value) {
  if (!Finite(value)) return;
  Edit([&] { pivot_ = value; }, true);
}
void RectTransform::SetSizeDelta(glm::vec2 value) {
  if (!Finite(value)) return;
  Edit([&] { sizeDelta_ = value; }, true);
}
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  if (!Finite(value)) return;
  Edit([&] { anchoredPosition_ = value; }, false);
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 value) {
  if (!Finite(value)) return;
  Edit(
      [&] {
        const glm::vec2 offset = value - (anchoredPosition_ - sizeDelta_ * pivot_);
        sizeDelta_ -= offset;
        anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
      },
      true);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  if (!Finite(value)) return;
  Edit(
      [&] {
        const glm::vec2 offset = value - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
        sizeDelta_ += offset;
        anchoredPosition_ += offset * pivot_;
      },
      true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (!std::isfinite(size)) return;
  const int i = static_cast<int>(axis);
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Size()[i] : 0.0f;
  Edit([&] { sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]); }, true);
}

void RectTransform::FillParent() {
  Edit(
      [&] {
        anchorMin_ = glm::vec2(0.0f);
        anchorMax_ = glm::vec2(1.0f);
        sizeDelta_ = glm::vec2(0.0f);
        anchoredPosition_ = glm::vec2(0.0f);
      },
      true);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  SyncTransform();
  const UIRect r = Rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.XMin(), r.YMin(), 0.0f}), t.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
          t.TransformPoint({r.XMax(), r.YMax(), 0.0f}), t.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

UIRect RectTransform::ScreenRect() const {
  const std::array<glm::vec3, 4> c = WorldCorners();
  glm::vec2 lo(c[0]), hi(c[0]);
  for (const glm::vec3& p : c) {
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return UIRect::FromMinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
  SyncTransform();
  const glm::mat4& m = transform().LocalToWorldMatrix();
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
  const glm::mat4 inv = glm::inverse(m);
  // The ray through the screen point, straight into the screen (+z).
  const glm::vec3 origin(inv * glm::vec4(screenPoint, 0.0f, 1.0f));
  const glm::vec3 dir(inv * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  if (std::abs(dir.z) < 1e-9f) return false;
  const float t = -origin.z / dir.z;
  local = glm::vec2(origin) + t * glm::vec2(dir);
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  return ScreenPointToLocal(screenPoint, local) && Rect().Contains(local);
}

}  // namespace engine
