#pragma once

#include <any>
#include <vector>

namespace game {

// Values handed to a screen when it opens; each screen reads the positions and types it knows
// and ignores the rest.
using ScreenParameters = std::vector<std::any>;

}  // namespace game
