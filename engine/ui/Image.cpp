/*
 * Stores clamped fill settings and cuts a rectangle down to its filled part, using the same
 * arithmetic for the element's space and the texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isfinite(amount)) fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFillOrigin(int origin) { fillOrigin_ = std::clamp(origin, 0, 3); }

UIRect Image::FilledPart(const UIRect& whole) const {
  if (type_ != Type::Filled || fillMethod_ == FillMethod::Radial360) return whole;
  const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
  UIRect part = whole;
  // With x from -100, width 200 and amount 0.25, the part is 50 wide; origin 1 moves its start to
  // -100 + 200 - 50 = 50.
  part.size[axis] = whole.size[axis] * fillAmount_;
  // Origin 1 fills from the right (horizontal) or the top (vertical).
  if (fillOrigin_ == 1) part.position[axis] = whole.position[axis] + whole.size[axis] - part.size[axis];
  return part;
}

UIRect Image::FilledRect() const { return FilledPart(rectTransform().Rect()); }

UIRect Image::FilledUV() const { return FilledPart({glm::vec2(0.0f), glm::vec2(1.0f)}); }

}  // namespace engine
