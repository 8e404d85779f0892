/*
 * Turns the registered canvases into laid-out rectangles, a back-to-front draw list and pointer
 * hits. Canvases() filters and sorts the registered references into a shared scratch buffer, so
 * callers that go on to do other work copy the result first. UpdateLayout() hands each root to
 * LayoutRebuilder, skipping those known to be settled. DrawList() and RaycastAll() both go down
 * the tree through Walk(), which carries alpha, raycast blocking and the clip rectangle from
 * parent to child and calls a visitor per enabled graphic. Drawing lays out first; raycasting
 * relies on an earlier layout.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

CanvasSystem::CanvasSystem(Scene& scene) : SceneSystem(scene) {
  Input::Of(scene);
  // Canvases switched on before the system existed.
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) Register(*c);
}

// Registering twice is harmless: the constructor's scan and a canvas's own call may both name the
// same one, and a second entry would lay it out and draw it twice.
void CanvasSystem::Register(Canvas& canvas) {
  for (const Ref<Canvas>& r : canvases_) {
    if (r == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

// Also sweeps out references whose canvas is gone, so the list does not collect dead entries.
void CanvasSystem::Unregister(Canvas& canvas) {
  canvases_.erase(
      std::remove_if(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& r) { return !r || r == &canvas; }),
      canvases_.end());
}

const std::vector<Canvas*>& CanvasSystem::Canvases() const {
  // World-space canvases first, then by sorting order, then by creation: a total order. Each
  // kind is collected apart, in registration order, which is usually sorted already.
  std::vector<Canvas*>& out = rootScratch_;
  std::vector<Canvas*>& overlays = overlayScratch_;
  out.clear();
  overlays.clear();
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.Get();
    // Nested canvases are left out because the walk from their root reaches them anyway.
    if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    (c->GetRenderMode() == Canvas::RenderMode::WorldSpace ? out : overlays).push_back(c);
  }
  auto byOrder = [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->CreationIndex() < b->CreationIndex();
  };
  if (!std::is_sorted(out.begin(), out.end(), byOrder)) std::sort(out.begin(), out.end(), byOrder);
  if (!std::is_sorted(overlays.begin(), overlays.end(), byOrder)) std::sort(overlays.begin(), overlays.end(), byOrder);
  // The kind of canvas outranks the sorting order: a world-space canvas with order 10 still comes
  // before an overlay with order 0.
  out.insert(out.end(), overlays.begin(), overlays.end());
  return out;
}

void CanvasSystem::UpdateLayout() {
  // A copy of its own (reused): laying out must not depend on who else lists the canvases.
  layoutScratch_ = Canvases();
  for (std::size_t i = 0; i < layoutScratch_.size(); ++i) {
    Canvas& canvas = *layoutScratch_[i];
    RectTransform& root = canvas.rectTransform();
    const Transform& t = root.transform();
    // A canvas that sizes itself from nothing outside its own hierarchy (not from the screen,
    // not from a rectangle above it) and was left as it was by its last pass gives the same
    // result again until something in its hierarchy changes: skip it till then.
    const bool selfContained = !canvas.DrivesOwnRect() && root.ParentRect() == nullptr;
    // The measurer's version is compared too, since a new text measurer can change sizes without
    // touching anything in the hierarchy.
    if (selfContained && canvas.settled_ && canvas.settledVersion_ == t.SubtreeVersion() &&
        canvas.settledMeasurer_ == measurerVersion_) {
      continue;
    }
    const std::uint64_t before = t.SubtreeVersion();
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // A pass that changed something may not have converged: the next step runs it again.
    canvas.settled_ = selfContained && t.SubtreeVersion() == before;
    // The version from before the pass is enough: the canvas counts as settled only if the pass
    // left that version unchanged.
    canvas.settledVersion_ = before;
    canvas.settledMeasurer_ = measurerVersion_;
  }
}

void CanvasSystem::EnsureLayout() {
  const std::int64_t frame = scene().time().frameCount;
  if (scene().InStep() && layoutFrame_ == frame) return;
  UpdateLayout();
  // Outside a step, each call lays out again, and storing -1 keeps that layout from standing in
  // for the one the next step needs.
  layoutFrame_ = scene().InStep() ? frame : -1;
}

// Visits a node's own graphics before its children, so later visits lie on top. The state is taken
// by value: what a node adds reaches its descendants but not its siblings.
void CanvasSystem::Walk(const RectTransform& node, bool overlay, WalkState state, const Visitor& visit) {
  if (!node.gameObject().ActiveInHierarchy()) return;
  const RectTransform::Parts& parts = node.GetParts();
  for (const CanvasGroup* g : parts.groups) {
    if (!g->enabled()) continue;
    // Drops the alpha and blocking gathered so far, but not the clip: a mask above still cuts the
    // element off.
    if (g->IgnoreParentGroups()) {
      state.alpha = 1.0f;
      state.blocksRaycasts = true;
    }
    // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 gives 0.25. Blocking,
    // once off, stays off below unless a group ignores its parents.
    state.alpha *= g->Alpha();
    state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
  }
  // Set before the graphics are visited, so a mask clips those on its own element as well. Nested
  // masks leave only their common area.
  if (overlay && parts.mask && parts.mask->enabled()) {
    const UIRect r = node.ScreenRect();
    state.clip = state.clipped ? state.clip.Intersect(r) : r;
    state.clipped = true;
  }
  // By index on the cached lists: safe even if a visitor's work refreshes them.
  const std::vector<Graphic*>& graphics = parts.graphics;
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    if (graphics[i]->enabled()) visit(*graphics[i], state);
  }
  const std::vector<RectTransform::ChildLink>& links = node.ChildLinks();
  for (std::size_t i = 0; i < links.size(); ++i) {
    // Copied, so the link stays valid if the visitor causes the list to be refreshed.
    const RectTransform::ChildLink link = links[i];
    if (link.rect) {
      Walk(*link.rect, overlay, state, visit);
    } else {
      WalkBelow(*link.transform, overlay, state, visit);
    }
  }
}

void CanvasSystem::WalkBelow(const Transform& node, bool overlay, const WalkState& state, const Visitor& visit) {
  // An object without a rectangle among interface elements: look below it the slow way.
  if (!node.gameObject().ActiveInHierarchy()) return;
  const std::vector<Transform*> children = node.Children();
  for (Transform* child : children) {
    if (const RectTransform* rect = child->gameObject().GetComponent<RectTransform>()) {
      Walk(*rect, overlay, state, visit);
    } else {
      WalkBelow(*child, overlay, state, visit);
    }
  }
}

std::vector<UIDrawItem> CanvasSystem::DrawList() {
  // Runs unconditionally, unlike EnsureLayout(), so changes made since this step's early layout
  // are drawn in place.
  UpdateLayout();
  std::vector<UIDrawItem> out;
  const std::vector<Canvas*> canvases = Canvases();
  for (Canvas* canvas : canvases) {
    const bool overlay = canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    Walk(canvas->rectTransform(), overlay, {}, [&](Graphic& g, const WalkState& state) {
      glm::vec4 color = g.Color() * g.TintColor();
      color.a *= state.alpha;
      // Phrased as a negation so that a NaN alpha is dropped along with zero and negative ones.
      if (!(color.a > 0.0f)) return;
      const RectTransform& rect = g.rectTransform();
      UIDrawItem item;
      item.corners = rect.WorldCorners();
      if (state.clipped) {
        // Tests the box around the four corners, which for a rotated element is larger than its
        // shape; one that only nearly touches the clip may therefore stay in the list.
        glm::vec2 lo(item.corners[0]), hi(item.corners[0]);
        for (const glm::vec3& p : item.corners) {
          lo = glm::min(lo, glm::vec2(p));
          hi = glm::max(hi, glm::vec2(p));
        }
        if (!UIRect::FromMinMax(lo, hi).Overlaps(state.clip) || state.clip.Width() <= 0.0f ||
            state.clip.Height() <= 0.0f) {
          return;
        }
      }
      item.canvas = canvas;
      item.graphic = &g;
      item.image = dynamic_cast<const Image*>(&g);
      item.text = dynamic_cast<const Text*>(&g);
      item.rect = rect.Rect();
      item.localToWorld = rect.transform().LocalToWorldMatrix();
      item.color = color;
      item.greyScale = g.GreyScale();
      item.clipped = state.clipped;
      item.clipRect = state.clip;
      out.push_back(item);
    });
  }
  return out;
}

std::vector<Graphic*> CanvasSystem::RaycastAll(glm::vec2 screenPoint) {
  std::vector<Graphic*> hits;
  if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return hits;
  const std::vector<Canvas*> canvases = Canvases();
  for (Canvas* canvas : canvases) {
    if (canvas->GetRenderMode() != Canvas::RenderMode::ScreenSpaceOverlay) continue;
    Walk(canvas->rectTransform(), true, {}, [&](Graphic& g, const WalkState& state) {
      // Alpha plays no part here: a fully transparent graphic is not drawn but can still be hit.
      if (!g.RaycastTarget() || !state.blocksRaycasts) return;
      if (state.clipped && !state.clip.Contains(screenPoint)) return;
      if (g.rectTransform().ContainsScreenPoint(screenPoint)) hits.push_back(&g);
    });
  }
  // Hits were gathered in draw order, bottom first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Graphic* CanvasSystem::Raycast(glm::vec2 screenPoint) {
  const std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

glm::vec2 CanvasSystem::MeasureText(const Text& text, float maxWidth) const {
  return measurer_ ? measurer_(text, maxWidth) : EstimateText(text, maxWidth);
}

// For example, 25 characters at font size 20 are 250 wide; wrapped at 100 they take 3 rows, giving
// 100 by 72.
glm::vec2 CanvasSystem::EstimateText(const Text& text, float maxWidth) {
  const float charWidth = 0.5f * static_cast<float>(text.FontSize());
  const float lineHeight = 1.2f * static_cast<float>(text.FontSize());
  const std::string& s = text.GetText();
  if (s.empty()) return {0.0f, 0.0f};
  float widest = 0.0f;
  float lines = 0.0f;
  std::size_t start = 0;
  // Runs once more when start equals the size, so a trailing line break counts as an extra empty
  // row: "a\n" is two rows high.
  while (start <= s.size()) {
    const std::size_t end = std::min(s.find('\n', start), s.size());
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    const std::string_view line(s.data() + start, end - start);
    const auto count =
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    float width = charWidth * static_cast<float>(count);
    float rows = 1.0f;
    // A maxWidth of zero or less means no limit. Rows come from dividing the width, without regard
    // to word boundaries.
    if (text.WordWrap() && maxWidth > 0.0f && width > maxWidth) {
      rows = std::ceil(width / maxWidth);
      width = maxWidth;
    }
    widest = std::max(widest, width);
    lines += rows;
    start = end + 1;
  }
  return {widest, lines * lineHeight};
}

}  // namespace engine
