#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

class RectTransform;

// Settings for a whole subtree of interface elements:
//   Alpha multiplies the opacity of everything below (groups nest by multiplying);
//   Interactable off makes every button, slider, toggle below ignore the pointer;
//   BlocksRaycasts off makes the pointer pass through everything below to what lies beneath.
// A group with IgnoreParentGroups set does not take the groups above it into account.
class CanvasGroup final : public UIComponent {
 public:

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // The combined effect of the enabled groups on the element and the elements above it.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const RectTransform& element);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
