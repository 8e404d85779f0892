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
// it stands on, which keeps it off the track. With "offScreen": true each prop of the kind hides
// its parts while it is out of the camera's view (an OffScreenOptimizer of type Props): for low
// props, whose tops cannot show while their foot is past the view's margin.
struct PropKind {
  std::string name;
  std::vector<ModelPart> parts;
  float footprint = 1.0f;
  bool offScreen = false;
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
