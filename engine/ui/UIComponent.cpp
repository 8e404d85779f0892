/*
 * Finds a component's RectTransform on first use and caches it; constructing or destroying a
 * component advances the shared partsEpoch_, so a changed number reveals a changed set.
 */
#include "engine/ui/UIComponent.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::uint64_t UIComponent::partsEpoch_ = 1;

UIComponent::UIComponent() { ++partsEpoch_; }
UIComponent::~UIComponent() { ++partsEpoch_; }

RectTransform& UIComponent::rectTransform() const {
  if (RectTransform* r = rect_.Get()) return *r;
  RectTransform& r = RectTransform::Of(gameObject());
  rect_.Reset(&r);
  return r;
}

Canvas* UIComponent::canvas() const { return rectTransform().RootCanvas(); }

}  // namespace engine
