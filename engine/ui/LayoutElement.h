#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

// What an element asks of the layout group of its parent. Sizes below 0 are unset (the element's
// content decides). IgnoreLayout takes the element out of the layout: it keeps its own place and
// size, and the others close up (for an element that is being animated, or hidden).
class LayoutElement final : public UIComponent {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) {
    ignoreLayout_ = value;
    SettingsChanged();
  }

  float MinWidth() const { return minWidth_; }
  void SetMinWidth(float value) {
    minWidth_ = value;
    SettingsChanged();
  }
  float MinHeight() const { return minHeight_; }
  void SetMinHeight(float value) {
    minHeight_ = value;
    SettingsChanged();
  }
  float PreferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float value) {
    preferredWidth_ = value;
    SettingsChanged();
  }
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float value) {
    preferredHeight_ = value;
    SettingsChanged();
  }
  // Share of the space left over, relative to the other elements' shares.
  float FlexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float value) {
    flexibleWidth_ = value;
    SettingsChanged();
  }
  float FlexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float value) {
    flexibleHeight_ = value;
    SettingsChanged();
  }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
};

}  // namespace engine
