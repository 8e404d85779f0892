#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct TrapEffectSettings;
struct TrapTrailSettings;

// Builds the drawn effects of traps and props: particle bursts, beams, warning spheres and
// trails.
class TrapEffectTemplates {
 public:
  static void BuildEffect(const TrapEffectSettings& settings, engine::GameObject& root);
  static void AddTrail(const TrapTrailSettings& settings, engine::GameObject& root);
};

}  // namespace game
