#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of the components that make up an interface element (canvases, graphics, controls,
// groups, masks, layout settings). Elements keep a list of their parts instead of looking them
// up by type every step; creating or destroying a part tells them to check that list again.
class UIComponent : public Component {
 public:
  UIComponent();
  ~UIComponent() override;

  // The element's RectTransform (added when missing).
  RectTransform& rectTransform() const;
  // The outermost canvas the element belongs to; null outside canvases.
  Canvas* canvas() const;

  // Bumped whenever an interface part is created or destroyed anywhere.
  static std::uint64_t PartsEpoch() { return partsEpoch_; }

 private:
  mutable Ref<RectTransform> rect_;
  static std::uint64_t partsEpoch_;
};

}  // namespace engine
