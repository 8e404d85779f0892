#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class VertexPath;
}

namespace engine::content {
class Field;
}

namespace game {

class PropCatalogue;

// The scenery of a track level as data: the ground under it, the track bed (ballast, sleepers
// and two rails laid along the track) and the props around it. Every size is in world units;
// offsets across the track are to its right when positive, to its left when negative.
struct SceneryDescription {
  // A flat slab covering the track's extent plus a margin on every side.
  struct Ground {
    bool enabled = true;
    glm::vec4 color{0.35f, 0.55f, 0.25f, 1.0f};
    float margin = 100.0f;
    float thickness = 1.0f;
    // Where enemies can walk: a strip this far to either side of the track, meshed with cells of
    // navCellSize. The ground is flat, so coarse cells lose nothing and keep the build quick on
    // tracks kilometres long; only the level that is switched on builds its mesh.
    float walkableHalfWidth = 30.0f;
    float navCellSize = 1.0f;
    // Half the width kept off the strip along the rails: the train runs there, and whoever stands
    // on a wagon must find the deck below, not the ground under it.
    float trackClearance = 2.5f;
  };
  // The gravel strip the sleepers lie on, in straight pieces of `segmentLength`.
  struct Ballast {
    bool enabled = true;
    glm::vec4 color{0.45f, 0.42f, 0.38f, 1.0f};
    float width = 3.4f;
    float height = 0.1f;
    float segmentLength = 8.0f;
  };
  // Cross ties every `spacing` along the track.
  struct Sleepers {
    bool enabled = true;
    glm::vec4 color{0.36f, 0.25f, 0.16f, 1.0f};
    float spacing = 1.5f;
    glm::vec3 size{2.6f, 0.12f, 0.3f};  // across, up, along
  };
  // Two rails `gauge` apart, in straight pieces of `segmentLength`.
  struct Rails {
    bool enabled = true;
    glm::vec4 color{0.55f, 0.55f, 0.58f, 1.0f};
    float gauge = 1.5f;
    float width = 0.12f;
    float height = 0.16f;
    float segmentLength = 6.0f;
  };
  // One prop: at a world position, or at a distance along the track and an offset across it.
  struct Prop {
    std::string kind;
    bool alongTrack = false;
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    float offset = 0.0f;
    float yaw = 0.0f;  // degrees; along the track it adds to the track's heading
    float scale = 1.0f;
  };
  // The same prop every `every` units from `start` up to `end` (the track's end when unset).
  struct Row {
    std::string kind;
    float start = 0.0f;
    float every = 100.0f;
    std::optional<float> end;
    float offset = 4.0f;
    float yaw = 0.0f;
    float scale = 1.0f;
  };
  enum class Sides : std::uint8_t { Left, Right, Both };
  // Props strewn along the track: one per side every `every` units, a kind drawn from `kinds`
  // (repeat a name to make it likelier), at a random offset, turn and size. Spots closer to the
  // track than the prop's footprint, the track bed and `clearance` are left empty. The same seed
  // gives the same scenery.
  struct Scatter {
    std::vector<std::string> kinds;
    float start = 0.0f;
    float every = 20.0f;
    glm::vec2 offset{10.0f, 50.0f};
    Sides sides = Sides::Both;
    float clearance = 2.0f;
    glm::vec2 scale{1.0f, 1.0f};
    std::uint32_t seed = 1;
  };

  Ground ground;
  Ballast ballast;
  Sleepers sleepers;
  Rails rails;
  std::vector<Prop> props;
  std::vector<Row> rows;
  std::vector<Scatter> scatter;

  // Half the width of the track bed: nothing may stand closer to the track's centre line.
  float TrackHalfWidth() const;

  // Reads the scenery of a level whose track is `track`; prop kinds must be in `catalogue`,
  // distances on the track, and fixed props off the track bed. Problems go to the field's
  // diagnostics with their location.
  void Load(const engine::content::Field& field, const PropCatalogue& catalogue, const engine::VertexPath& track);
};

}  // namespace game
