#pragma once

namespace engine {
class GameObject;
class VertexPath;
}  // namespace engine

namespace game {

class PropCatalogue;
struct SceneryDescription;

// Lays out a track level's scenery under its object:
//
//   Scenery
//     Ground     one slab under the whole track
//     TrackBed   ballast pieces, sleepers and the two rails, along the track
//     Props      fixed props, rows and scattered props, each a root with its parts
class SceneryBuilder {
 public:
  static engine::GameObject& Build(engine::GameObject& level, const engine::VertexPath& track,
                                   const SceneryDescription& scenery, const PropCatalogue& catalogue);
};

}  // namespace game
