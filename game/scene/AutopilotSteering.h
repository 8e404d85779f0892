#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {

class CargoUnit;
class PlayerController;
class TrainController;

// How the autopilot's thumb holds the stick while a level is played: the character goes where
// a competent player would take it on the train.
//
// Four times a second it looks at the fight and picks a spot on one of the wagons' decks: one
// with enemies within the weapon's reach but out of reach of their blows, and as close as it can
// get to those beyond the reach, away from acid on the ground, lit fuses and enemies that blow
// themselves up, not far from where it stands; under fire from afar it keeps moving to and fro
// there, so that aimed shots miss. It then walks there, and to reach another wagon it walks to the end of its own and
// pushes on across the gap, as a player does to jump along a wagon link. With no enemy about it
// strolls over its wagon in a pattern set by the seed. Off the train (a push to the ground) it
// heads back to the nearest wagon.
//
// It only writes a stick value; the character's controller moves the character. Nothing here
// reads the clock or draws from the game's random numbers: the same seed and game give the
// same input.
class AutopilotSteering {
 public:
  // Stick lengths: a stroll, and a purposeful run.
  static constexpr float kStrollTilt = 0.6f;
  static constexpr float kRunTilt = 1.0f;
  // How far the weapon reaches, for choosing where to stand, when the character has none.
  static constexpr float kWeaponReach = 10.0f;

  explicit AutopilotSteering(std::uint64_t seed);

  // The stick for this step of play; `playingSteps` counts the steps played so far.
  glm::vec2 Stick(engine::Scene& scene, std::int64_t playingSteps);

  // The spot picked last: the wagon (its unit index, 0 for none) and the point on its deck.
  int GoalWagon() const { return goalWagon_; }
  glm::vec3 GoalPoint() const;
  bool HasThreat() const { return hasThreat_; }

 private:
  struct Hazard {
    glm::vec3 at;
    float radius;
  };
  struct Threat {
    glm::vec3 at;
  };

  void Look(engine::Scene& scene);
  void Plan(const std::vector<CargoUnit*>& wagons, const glm::vec3& at, int standingOn);
  // The stick that walks the character along `direction` on the ground, relative to the view.
  glm::vec2 StickFor(const PlayerController& player, glm::vec3 direction, float tilt) const;
  glm::vec2 Stroll(const PlayerController& player, const TrainController& train, std::int64_t playingSteps) const;
  bool InHazard(const glm::vec3& point, float margin) const;

  glm::vec2 frequency_{0.0f};
  glm::vec2 phase_{0.0f};

  engine::Ref<PlayerController> player_;
  engine::Ref<TrainController> train_;
  int lookCountdown_ = 0;
  std::vector<Threat> threats_;
  std::vector<Hazard> hazards_;
  bool hasThreat_ = false;
  bool shotsAbout_ = false;
  float reach_ = kWeaponReach;
  float dodgePhase_ = 0.0f;

  // The goal: a point in the frame of a wagon's deck (so it rides along with the wagon).
  engine::Ref<CargoUnit> goal_;
  int goalWagon_ = 0;
  glm::vec3 goalLocal_{0.0f};
};

}  // namespace game
