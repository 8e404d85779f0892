#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class GameObject;
class Graphic;
class HorizontalLayoutGroup;
class LayoutElement;
class RectMask;
class Selectable;
class Text;
class Transform;

// Layout data of an interface element: where its rectangle sits inside its parent's rectangle.
//
// The anchors (AnchorMin, AnchorMax, each 0..1 of the parent's rectangle) mark a region of the
// parent; the element's size is that region's size plus SizeDelta. The pivot (0..1 of the
// element's own rectangle) is the point that the anchored position places, measured from the
// anchor point (the anchors blended by the pivot). Rectangles nest: a child's anchors refer to
// its parent's computed rectangle.
//
// The element's Transform follows: its local position is the pivot's position in the parent's
// space (z is left alone), so world positions, TransformPoint and the like work for interface
// elements as for any object. Moving the Transform directly (a tween of the local or world
// position) moves the anchored position with it. Rotation and scale are the Transform's and
// apply around the pivot. An element whose parent has no RectTransform is placed by its
// Transform alone. A root screen-overlay canvas drives its own rectangle (the whole screen).
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform();
  ~RectTransform() override;

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  glm::vec2 Pivot() const { return pivot_; }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  glm::vec2 AnchoredPosition() const;
  // Setters ignore non-finite values.
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);
  void SetAnchoredPosition(glm::vec2 value);
  // Corners of the rectangle relative to the anchors (lower-left and upper-right).
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Makes the rectangle `size` long along `axis`, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at the parent's corners, no offsets: the element covers its parent exactly.
  void FillParent();

  // ---- computed
  glm::vec2 Size() const;
  // The rectangle in the element's own space (the pivot at the origin).
  UIRect Rect() const;
  // World corners: lower-left, upper-left, upper-right, lower-right. On screen-overlay canvases
  // world units are screen pixels.
  std::array<glm::vec3, 4> WorldCorners() const;
  // Bounds of the world corners in x and y: the rectangle on screen, for screen-overlay canvases.
  UIRect ScreenRect() const;
  // Where the screen point falls in this element's own space (looking straight into the screen,
  // as the overlay canvases are seen). False when the element is seen edge-on or has no area.
  bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  RectTransform* ParentRect() const;
  // The outermost canvas this element belongs to (itself included); null outside canvases.
  Canvas* RootCanvas() const;

  // Places the Transform from the layout data, for this element and the elements above it.
  // Readers of world values here call it themselves; the interface does it every step.
  void SyncTransform() const;

  // Something that sizes or places rectangles changed (a size, a pivot, a canvas's screen or
  // scale, a rectangle added or removed, a reparenting): every element places itself again at
  // its next sync. Without one, an element whose Transform did not change skips the work.
  static void MarkLayoutChanged();

  // The interface components on this object. Looked up once and kept while the object's set of
  // components stays the same (the layout and drawing walk the tree every step, and looking
  // components up by type each time costs too much).
  struct Parts {
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectMask* mask = nullptr;
    LayoutElement* layoutElement = nullptr;
    HorizontalLayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Text* text = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<Selectable*> selectables;
  };
  const Parts& GetParts() const;
  // The children in order, each with its RectTransform (null for a child without one).
  struct ChildLink {
    Transform* transform;
    RectTransform* rect;
  };
  const std::vector<ChildLink>& ChildLinks() const;
  // A key that changes whenever a component is added to or removed from `object`.
  static std::uint64_t ComponentsKey(const GameObject& object);

 private:
  friend class Canvas;
  friend class LayoutRebuilder;

  // The root screen-overlay canvas on this object, which drives this rectangle.
  const Canvas* DrivingCanvas() const;
  glm::vec2 AnchorReference(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot) const;
  void SyncSelf() const;
  void SyncChildren() const;
  // Applies an edit of the layout data: takes in moves of the Transform first, then places it.
  template <class F>
  void Edit(F&& change, bool sizeMayChange);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  mutable glm::vec2 anchoredPosition_{0.0f};

  // What the last placement wrote, to tell our own writes from moves made by others.
  struct Placement {
    bool valid = false;
    const void* parent = nullptr;
    glm::vec2 reference{0.0f};
    glm::vec3 written{0.0f};
    std::uint64_t transformVersion = 0;
    std::uint64_t epoch = 0;
  };
  mutable Placement placed_;

  mutable Parts parts_;
  mutable std::uint64_t partsKey_ = 0;
  mutable std::uint64_t partsEpoch_ = 0;
  mutable bool partsValid_ = false;

  mutable const Transform* parentSeen_ = nullptr;
  mutable std::uint64_t parentKey_ = 0;
  mutable Ref<RectTransform> parentRect_;
  mutable bool parentValid_ = false;
  mutable bool parentHadRect_ = false;

  mutable std::uint64_t childrenStamp_ = 0;       // of the children the links were made from
  mutable std::vector<std::uint64_t> childKeys_;  // ComponentsKey of each child then
  mutable std::vector<ChildLink> childLinks_;
  mutable std::uint64_t childRectsEpoch_ = 0;
};

}  // namespace engine
