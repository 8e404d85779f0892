#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

// Clips everything below its object to its rectangle: parts outside are neither drawn nor hit
// by the pointer. The viewport of a scroll view carries one. Screen-overlay canvases only.
class RectMask final : public UIComponent {};

}  // namespace engine
