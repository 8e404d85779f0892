#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponent.h"

namespace engine {

namespace {
std::uint64_t layoutEpoch = 1;
// Bumped when a rectangle is made or destroyed: which children have one may have changed.
std::uint64_t rectsEpoch = 1;
}  // namespace

RectTransform::RectTransform() {
  ++rectsEpoch;
  MarkLayoutChanged();
}

RectTransform::~RectTransform() {
  ++rectsEpoch;
  MarkLayoutChanged();
}

void RectTransform::MarkLayoutChanged() { ++layoutEpoch; }

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

std::uint64_t RectTransform::ComponentsKey(const GameObject& object) {
  // Components are only ever appended, and removing any changes the count; so the count and
  // the identity of the last one (slot and generation, unique even when memory is reused) tell
  // every change apart.
  const auto& all = object.Components();
  if (all.empty()) return 0;
  const Component& last = *all.back();
  return (static_cast<std::uint64_t>(all.size()) << 48) ^ (static_cast<std::uint64_t>(last.SlotIndex()) << 24) ^
         last.Generation();
}

const RectTransform::Parts& RectTransform::GetParts() const {
  // No interface part was made or destroyed anywhere: nothing to check.
  if (partsValid_ && partsEpoch_ == UIComponent::PartsEpoch()) return parts_;
  const std::uint64_t key = ComponentsKey(gameObject());
  partsEpoch_ = UIComponent::PartsEpoch();
  if (partsValid_ && key == partsKey_) return parts_;
  parts_ = Parts{};
  for (const auto& owned : gameObject().Components()) {
    Component* c = owned.get();
    if (auto* x = dynamic_cast<Canvas*>(c); x && !parts_.canvas) parts_.canvas = x;
    if (auto* x = dynamic_cast<CanvasScaler*>(c); x && !parts_.scaler) parts_.scaler = x;
    if (auto* x = dynamic_cast<RectMask*>(c); x && !parts_.mask) parts_.mask = x;
    if (auto* x = dynamic_cast<LayoutElement*>(c); x && !parts_.layoutElement) parts_.layoutElement = x;
    if (auto* x = dynamic_cast<HorizontalLayoutGroup*>(c); x && !parts_.layoutGroup) parts_.layoutGroup = x;
    if (auto* x = dynamic_cast<ContentSizeFitter*>(c); x && !parts_.fitter) parts_.fitter = x;
    if (auto* x = dynamic_cast<Text*>(c); x && !parts_.text) parts_.text = x;
    if (auto* x = dynamic_cast<CanvasGroup*>(c)) parts_.groups.push_back(x);
    if (auto* x = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(x);
    if (auto* x = dynamic_cast<Selectable*>(c)) parts_.selectables.push_back(x);
  }
  partsKey_ = key;
  partsValid_ = true;
  return parts_;
}

const std::vector<RectTransform::ChildLink>& RectTransform::ChildLinks() const {
  const Transform& t = transform();
  if (childrenStamp_ != t.ChildrenStamp()) {
    const std::vector<Transform*>& children = t.Children();
    childrenStamp_ = t.ChildrenStamp();
    childLinks_.clear();
    childKeys_.clear();
    for (Transform* child : children) {
      childLinks_.push_back({child, child->gameObject().GetComponent<RectTransform>()});
      childKeys_.push_back(ComponentsKey(child->gameObject()));
    }
    childRectsEpoch_ = rectsEpoch;
  } else if (childRectsEpoch_ != rectsEpoch) {
    // A rectangle was made or destroyed somewhere: only a child whose components changed can
    // have gained or lost one.
    for (std::size_t i = 0; i < childLinks_.size(); ++i) {
      const GameObject& child = childLinks_[i].transform->gameObject();
      const std::uint64_t key = ComponentsKey(child);
      if (key == childKeys_[i]) continue;
      childKeys_[i] = key;
      childLinks_[i].rect = child.GetComponent<RectTransform>();
    }
    childRectsEpoch_ = rectsEpoch;
  }
  return childLinks_;
}

const Canvas* RectTransform::DrivingCanvas() const {
  const Canvas* c = GetParts().canvas;
  return c && c->DrivesOwnRect() ? c : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = transform().Parent();
  if (!parent) return nullptr;
  if (parentValid_ && parent == parentSeen_) {
    // An object has at most one rectangle: while it lives, it is the one.
    if (RectTransform* r = parentRect_.Get()) return r;
  }
  const std::uint64_t key = ComponentsKey(parent->gameObject());
  // None the last time, and the parent's components are the same: still none (a rectangle
  // added or destroyed changes the key).
  if (parentValid_ && parent == parentSeen_ && key == parentKey_ && !parentHadRect_) return nullptr;
  if (!parentValid_ || parent != parentSeen_ || key != parentKey_ || parentRect_.Get() == nullptr) {
    parentRect_.Reset(parent->gameObject().GetComponent<RectTransform>());
    parentHadRect_ = parentRect_.Get() != nullptr;
    parentSeen_ = parent;
    parentKey_ = key;
    parentValid_ = true;
  }
  return parentRect_.Get();
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* outermost = nullptr;
  for (const RectTransform* r = this; r; r = r->ParentRect()) {
    if (Canvas* c = r->GetParts().canvas) outermost = c;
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
  Transform& t = transform();
  // A canvas follows the screen, which changes without telling anyone: it always looks.
  if (const Canvas* c = DrivingCanvas()) {
    c->Drive();
    return;
  }
  // Only its own local pose and its parent matter here, not where its ancestors went.
  if (placed_.valid && placed_.epoch == layoutEpoch && placed_.transformVersion == t.LocalVersion()) return;
  const RectTransform* parent = ParentRect();
  const glm::vec2 reference = parent ? parent->AnchorReference(anchorMin_, anchorMax_, pivot_) : glm::vec2(0.0f);
  const glm::vec3 local = t.LocalPosition();
  const void* parentId = t.Parent();
  if (placed_.valid && parentId != placed_.parent) {
    // A new parent may size this element differently, and so its children.
    MarkLayoutChanged();
  }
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
  placed_ = {true, parentId, reference, want, t.LocalVersion(), layoutEpoch};
}

void RectTransform::SyncChildren() const {
  // By index on the cached list: safe even if placing a child refreshes the cache.
  const std::vector<ChildLink>& links = ChildLinks();
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (const RectTransform* rt = links[i].rect) {
      rt->SyncSelf();
      rt->SyncChildren();
    }
  }
}

void RectTransform::SyncTransform() const {
  // Top down: an element is placed in its parent's rectangle.
  if (const RectTransform* parent = ParentRect()) parent->SyncTransform();
  SyncSelf();
}

namespace {
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

template <class F>
void RectTransform::Edit(F&& change, bool sizeMayChange) {
  // The whole chain: world reads and writes right after the edit see a placed hierarchy.
  SyncTransform();
  change();
  transform().MarkSubtreeChanged();
  if (sizeMayChange) MarkLayoutChanged();
  placed_.epoch = 0;  // place it again now, with the new data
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
