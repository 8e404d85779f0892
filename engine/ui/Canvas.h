#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/ui/UIComponent.h"

namespace engine {

class Input;
class RectTransform;

// The root of a tree of interface elements; switching its object off hides the whole tree.
//
// Screen overlay: drawn over the 3D view, in screen pixels (origin bottom-left). The canvas
// drives its own rectangle and Transform: the rectangle covers the screen, and its Transform is
// placed at the screen's centre and scaled by the scale factor (a CanvasScaler on the same object
// sets it; 1 without one), so world positions of its elements are screen pixels and its
// elements are laid out in canvas units. Keep overlay canvases at the root of the scene.
//
// World space: a rectangle in the 3D world, placed by its Transform (for example a health bar
// parented to an enemy); its RectTransform's size is set as for any element. The front end
// projects its corners with the camera. World-space canvases receive no pointer events.
//
// Draw order: world-space canvases before screen-overlay ones; within each kind by SortingOrder
// (higher on top), then by creation (later on top); within a canvas, parents before children
// and later siblings on top. A Canvas below another canvas is part of it (no own ordering).
class Canvas final : public UIComponent {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  Canvas();
  ~Canvas() override;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    sortingOrder_ = order;
    SettingsChanged();
  }

  // No Canvas above it.
  bool IsRootCanvas() const;
  // Screen pixels per canvas unit (1 for world-space canvases).
  float ScaleFactor() const;
  // The screen size in pixels, as the scene's input reports it.
  glm::vec2 ScreenSize() const;
  // Size of the canvas rectangle in canvas units.
  glm::vec2 CanvasSize() const;
  std::uint64_t CreationIndex() const { return creationIndex_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;
  friend class CanvasSystem;

  // A root screen-overlay canvas lays out its own rectangle and Transform.
  bool DrivesOwnRect() const;
  void Drive() const;

  mutable const Input* input_ = nullptr;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  std::uint64_t creationIndex_;
  // Kept by CanvasSystem: whether the last layout pass changed nothing, and the hierarchy's
  // version (and the text measurer's) it saw.
  bool settled_ = false;
  std::uint64_t settledVersion_ = 0;
  std::uint64_t settledMeasurer_ = 0;
};

}  // namespace engine
