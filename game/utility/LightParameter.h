#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

namespace game {

// Cycles a light's colour, intensity and range through authored lists, each on its own clock:
// from one entry to the next over its time, then on to the following pair, wrapping around.
// With selectedIsFirst the light's own starting value is put in front of the list. Lists too
// short to cycle are reported and that channel is switched off.
class LightParameter : public engine::Component {
 public:
  bool selectedIsFirst = false;
  bool modifyColor = false;
  std::vector<glm::vec4> colors;
  float timeColor = 1.0f;
  bool modifyIntensity = false;
  std::vector<float> intensities;
  float timeIntensity = 1.0f;
  bool modifyRange = false;
  std::vector<float> ranges;
  float timeRange = 1.0f;

  // State.
  float countTimeColor = 0.0f, countTimeIntensity = 0.0f, countTimeRange = 0.0f;
  glm::vec4 colorA{1.0f}, colorB{1.0f};
  float intensityA = 0.0f, intensityB = 0.0f, rangeA = 0.0f, rangeB = 0.0f;
  int colorIndex = 0, intensityIndex = 0, rangeIndex = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Light> light_;
};

}  // namespace game
