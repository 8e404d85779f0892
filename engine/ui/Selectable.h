#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UIComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class RectTransform;

// Base of the controls the pointer operates (buttons, sliders, toggles). It follows the pointer
// (inside, pressed) and tints its target graphic by state:
//   Disabled    not interactable: its own flag is off, or a canvas group above says so;
//   Pressed     pressed on it and the pointer still inside;
//   Highlighted the pointer is over it;
//   Normal      otherwise.
// The tint multiplies the target's colour when drawn and changes at once.
class Selectable : public UIComponent,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1.0f;
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;

  // The graphic tinted by the transition; the Graphic on the same object unless set.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }

  SelectionState CurrentState() const;
  glm::vec4 TintColor() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> target_;
  bool targetSet_ = false;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
