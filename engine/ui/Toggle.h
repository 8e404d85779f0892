#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off control: a click flips it. Its checkmark graphic is switched on exactly while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  // Raises OnValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  Graphic* Checkmark() const { return checkmark_.Get(); }
  void SetCheckmark(Graphic* graphic);
  Event<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowCheckmark();

  bool isOn_ = false;
  Ref<Graphic> checkmark_;
  Event<bool> onValueChanged_;
};

}  // namespace engine
