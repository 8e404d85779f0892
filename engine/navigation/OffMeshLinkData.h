#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class OffMeshLink;

// The link an agent stands on, in its direction of travel: `startPos` is where the agent
// entered, `endPos` where it lands. Positions are world positions read when asked, so a link
// on a moving surface reads where it is now.
struct OffMeshLinkData {
  bool valid = false;
  bool activated = false;
  bool reversed = false;  // entered at the link's end, travelling to its start
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  Ref<OffMeshLink> offMeshLink;
};

}  // namespace engine
