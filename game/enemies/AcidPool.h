#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/AcidTargetType.h"

namespace engine {
class GameObject;
}

namespace game {

// A puddle of acid: it grows in, hurts what of its target type stands within `radius` (half the
// damage per second every DamageTickRate seconds, each object at most once per tick), and
// fades out over its last second. The shot that leaves it removes it after its duration and a
// little more.
class AcidPool : public engine::Component {
 public:
  using TargetType = AcidTargetType;
  static constexpr float DamageTickRate = 0.5f;

  float damagePerSecond = 5.0f;
  float duration = 5.0f;
  float radius = 2.0f;
  TargetType targetType = TargetType::Any;
  double startTime = 0.0;
  // Each damaged object and the game time of its last damage.
  std::vector<std::pair<engine::Ref<engine::GameObject>, double>> damagedObjects;

  // Set on the template.
  float growDuration = 0.5f;
  float fadeTime = 1.0f;  // the last part of the duration in which it fades and shrinks

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Sequence DamageLoop();
  void DamageOnce();
  bool Due(engine::GameObject& object, double now);
};

}  // namespace game
