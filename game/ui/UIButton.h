#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// A touch button of the interface that answers presses, releases and clicks, and with scaleFx
// shrinks while it is held, so that a finger feels it. While not interactable it ignores the
// pointer.
class UIButton : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
 public:
  engine::Event<UIButton&> OnMouseClick;
  engine::Event<UIButton&> OnMouseDown;
  engine::Event<UIButton&> OnMouseUp;
  bool interactable = true;
  bool useButtonEffects = false;
  bool scaleFx = false;
  float scaleRatio = 0.9f;
  // How long a click takes to spring back to the button's size.
  float clickReturn = 0.12f;
  glm::vec3 initialScale{1.0f};  // recorded at creation with scaleFx

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool Responds() const;
  void SetScale(const glm::vec3& scale);
};

}  // namespace game
