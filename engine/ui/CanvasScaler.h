#pragma once

#include <glm/glm.hpp>

#include "engine/input/InputFrame.h"
#include "engine/ui/UIComponent.h"

namespace engine {

// Sets the scale factor of the screen-overlay canvas on its object, so layouts authored for the
// reference resolution fit every screen.
//   ConstantPixelSize: canvas units are ScaleFactor() pixels, whatever the screen.
//   ScaleWithScreenSize: the canvas is as wide as the reference (match 0), as high (match 1),
//     or in between; the blend is taken on a logarithmic scale so that doubling the width and
//     halving the height cancel out at match 0.5.
class CanvasScaler final : public UIComponent {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode Mode() const { return mode_; }
  void SetMode(ScaleMode mode) {
    mode_ = mode;
    SettingsChanged();
  }
  float ConstantScaleFactor() const { return constantScale_; }
  void SetConstantScaleFactor(float scale);
  glm::vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 resolution);
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Pixels per canvas unit on a screen of that size.
  float ScaleFactorFor(glm::vec2 screenSize) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  float constantScale_ = 1.0f;
  glm::vec2 reference_ = kReferenceScreenSize;
  float match_ = 0.0f;
  // The last answer: asked many times per step for the same screen.
  mutable glm::vec2 lastScreen_{-1.0f};
  mutable float lastScale_ = 1.0f;
};

}  // namespace engine
