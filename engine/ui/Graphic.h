#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class Canvas;
class RectTransform;
class Selectable;

// Something the front end draws in an element's rectangle: an Image or a Text. The colour is
// the element's own; at draw time it is multiplied by the tint of the button (or other control)
// that uses it as its target, and its alpha by the canvas groups above it.
class Graphic : public UIComponent {
 public:
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color);
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha);

  // Whether the pointer can hit it. Off for decoration, so that it does not catch touches (and
  // does not keep the joystick from starting).
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // Grey-scale tone, 0 (own colours) to 1 (fully grey): how disabled cards are shown.
  float GreyScale() const { return greyScale_; }
  void SetGreyScale(float intensity);

  // The control transition's colour (white when no control uses this graphic).
  glm::vec4 TintColor() const;
  // Colour × tint, with the alpha of the canvas groups above: what the front end draws.
  glm::vec4 EffectiveColor() const;

 protected:
  void Awake() override;

 private:
  friend class Selectable;

  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
  float greyScale_ = 0.0f;
  Ref<Selectable> tintSource_;
};

}  // namespace engine
