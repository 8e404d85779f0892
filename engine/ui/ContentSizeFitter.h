#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

// Sizes its element to what its content asks for, per axis: the minimum or the preferred size
// (of its layout group's children, or of its text). A scroll view's content uses it to grow
// with the items in it.
class ContentSizeFitter final : public UIComponent {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode mode) {
    horizontal_ = mode;
    SettingsChanged();
  }
  FitMode VerticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode mode) {
    vertical_ = mode;
    SettingsChanged();
  }

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
