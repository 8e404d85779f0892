/*
 * Keeps non-finite values out of a graphic's settings and combines its colour with the tint of the
 * control that targets it and the alpha of the groups above.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::SetColor(glm::vec4 color) {
  // One bad channel rejects the whole colour, so old and new channels never mix.
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(color[i])) return;
  }
  color_ = color;
}

void Graphic::SetAlpha(float alpha) {
  if (std::isfinite(alpha)) color_.a = alpha;
}

void Graphic::SetGreyScale(float intensity) {
  if (std::isfinite(intensity)) greyScale_ = std::clamp(intensity, 0.0f, 1.0f);
}

glm::vec4 Graphic::TintColor() const {
  // The remembered control counts only while it still targets this graphic; otherwise the search
  // below decides.
  if (const Selectable* s = tintSource_.Get(); s && s->TargetGraphic() == this) return s->TintColor();
  // A control on the same object that was given no other target tints this one.
  for (const Selectable* s : rectTransform().GetParts().selectables) {
    if (s->TargetGraphic() == this) return s->TintColor();
  }
  return glm::vec4(1.0f);
}

glm::vec4 Graphic::EffectiveColor() const {
  glm::vec4 c = color_ * TintColor();
  c.a *= CanvasGroup::EffectOn(rectTransform()).alpha;
  return c;
}


}  // namespace engine
