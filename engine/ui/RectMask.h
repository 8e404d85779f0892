#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to its rectangle: parts outside are neither drawn nor hit
// by the pointer. The viewport of a scroll view carries one. Screen-overlay canvases only.
class RectMask final : public Component {};

}  // namespace engine
