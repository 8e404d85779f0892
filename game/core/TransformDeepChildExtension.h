#pragma once

#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class TransformDeepChildExtension {
 public:
  // The first object named exactly `name` in a breadth-first walk from `parent` itself, then its
  // children in order, then theirs; none when there is no such object.
  static engine::Transform* FindDeepChildBreadth(engine::Transform& parent, std::string_view name);
};

}  // namespace game
