#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/level/ModelPart.h"

namespace engine::content {
class Field;
}

namespace game {

// One kind of scenery prop (a pine tree, a rock, a signal): its parts, and the radius of ground
// it stands on, which keeps it off the track.
struct PropKind {
  std::string name;
  std::vector<ModelPart> parts;
  float footprint = 1.0f;
};

// The prop kinds that track levels place by name (content/levels/props.json).
class PropCatalogue {
 public:
  std::vector<PropKind> kinds;

  const PropKind* Find(std::string_view name) const;
  // The names of every kind, for messages.
  std::string Names() const;

  // Reads the catalogue; problems go to the field's diagnostics with their location.
  void Load(const engine::content::Field& root);
};

}  // namespace game
