/*
 * Combines the enabled groups found while walking from an element up through its parent
 * rectangles; alpha multiplies, so 0.5 inside 0.5 gives 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  if (std::isfinite(alpha)) alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const RectTransform& element) {
  Effect e;
  for (const RectTransform* r = &element; r; r = r->ParentRect()) {
    bool stop = false;
    for (const CanvasGroup* g : r->GetParts().groups) {
      if (!g->enabled()) continue;
      e.alpha *= g->alpha_;
      e.interactable = e.interactable && g->interactable_;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
      stop = stop || g->ignoreParentGroups_;
    }
    // Checked after the inner loop, so every enabled group on this same element still counts.
    if (stop) break;
  }
  return e;
}

}  // namespace engine
