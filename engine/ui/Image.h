#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A picture (by sprite name; none draws a plain rectangle of the colour) filling the element's
// rectangle. A Filled image shows only part of it:
//   Horizontal: FillAmount of the width, from the left (origin 0) or the right (origin 1);
//   Vertical: of the height, from the bottom (origin 0) or the top (origin 1);
//   Radial360: a pie of FillAmount × 360°, starting at the bottom (origin 0), right (1), top (2)
//     or left (3), clockwise or not.
// Sliced images keep their borders (the sprite's, known to the front end) unstretched.
class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // Clamped to [0, 1].
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  // For the front end: the part of the rectangle (in the element's own space) that a
  // horizontal or vertical fill shows, and the matching part of the texture (0..1). The whole
  // rectangle for other images.
  UIRect FilledRect() const;
  UIRect FilledUV() const;

 private:
  UIRect FilledPart(const UIRect& whole) const;

  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
