#pragma once

#include <optional>

#include "engine/path/BezierPath.h"

namespace engine::content {
class Field;
}

namespace engine {

// Reads a path from content. Either a plain list of anchors, or an object with the anchors and
// an optional control spacing:
//   [[0, 0, -14], [-5.5, 0, 4.5], [0, 0, 23]]
//   {"anchors": [[0, 0, -14], [0, 0, 23]], "autoControlLength": 0.3}
// Anchors are [x, y, z] or {"x": .., "y": .., "z": ..} in the path object's local space; at
// least two are needed. Any problem is reported at its field and gives no path.
class PathLoader {
 public:
  static std::optional<BezierPath> Load(const content::Field& field);
};

}  // namespace engine
