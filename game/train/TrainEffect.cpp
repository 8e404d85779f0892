/*
 * Reads a particle effect from content and turns it into an object template. Loading replaces
 * unusable values with defaults and reports them, so the template builder can use the numbers
 * without checking them again.
 */
#include "game/train/TrainEffect.h"

#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

// A number (a constant) or [min, max]; both ends at least 0 and min ≤ max.
glm::vec2 LoadRange(const engine::content::Field& parent, std::string_view key, glm::vec2 fallback) {
  // A missing key is no error and quietly keeps the fallback.
  if (!parent.Has(key)) return fallback;
  const engine::content::Field field = parent[key];
  glm::vec2 range = fallback;
  if (field.IsNumber()) {
    const float v = field.Float();
    // A single number stands for both ends: 3 becomes [3, 3].
    range = glm::vec2(v, v);
  } else {
    range = field.Vec2(fallback);
  }
  // Rejects [-1, 2] for its negative start and [2, 1] for its order, while [0, 0] passes.
  if (range.x < 0.0f || range.y < range.x) {
    field.Error("expected a number or [min, max] with 0 <= min <= max");
    return fallback;
  }
  return range;
}

}  // namespace

TrainEffect TrainEffect::Load(const engine::content::Field& field) {
  TrainEffect effect;
  if (!field.IsObject()) {
    field.Error("expected an effect object");
    return effect;
  }
  RejectUnknownFields(field, {"name", "color", "colorTo", "count", "size", "speed", "lifetime", "radius", "gravity"});
  effect.name = field["name"].String();
  if (field["name"].IsString() && effect.name.empty()) field["name"].Error("must not be empty");
  effect.color = field.Color("color", effect.color);
  // Falls back to the colour just read, so an effect with only "color" has a single colour. This
  // line must stay after the one above.
  effect.colorTo = field.Color("colorTo", effect.color);
  effect.count = field.Int("count", effect.count);
  if (field.Has("count") && !field["count"].AtLeast(1)) effect.count = 20;
  effect.size = LoadRange(field, "size", effect.size);
  effect.speed = LoadRange(field, "speed", effect.speed);
  effect.lifetime = LoadRange(field, "lifetime", effect.lifetime);
  // LoadRange accepts [0, 0], which would leave nothing to see, so the upper end is checked here.
  // A range such as [0, 1] remains valid.
  if (effect.lifetime.y <= 0.0f) {
    field["lifetime"].Error("particles must live longer than 0 s");
    effect.lifetime = glm::vec2(0.5f, 1.0f);
  }
  effect.radius = field.Float("radius", effect.radius);
  if (field.Has("radius") && !field["radius"].AtLeast(0.0)) effect.radius = 0.5f;
  effect.gravity = field.Float("gravity", effect.gravity);
  return effect;
}

engine::ObjectTemplate TrainEffect::MakeTemplate() const {
  // The callback captures this copy, so the template still works after the effect it came from is
  // gone.
  const TrainEffect settings = *this;
  return engine::ObjectTemplate(name, [settings](engine::GameObject& root) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.looping = false;
    particles.playOnAwake = true;
    // Lasts as long as the longest-lived particle: 1 second for a lifetime of [0.5, 1].
    particles.duration = settings.lifetime.y;
    // No steady emission; all particles come from the burst below.
    particles.rateOverTime = 0.0f;
    particles.bursts = {engine::ParticleSystem::Burst{0.0f, settings.count, 1, 0.01f}};
    particles.startColor = engine::ParticleColor(settings.color, settings.colorTo);
    particles.startSize = engine::ParticleRange(settings.size.x, settings.size.y);
    particles.startSpeed = engine::ParticleRange(settings.speed.x, settings.speed.y);
    particles.startLifetime = engine::ParticleRange(settings.lifetime.x, settings.lifetime.y);
    particles.shape = engine::ParticleSystem::Shape::Sphere;
    particles.shapeRadius = settings.radius;
    particles.gravityModifier = settings.gravity;
    particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // Equal to the burst's count, so the whole burst fits: the two must change together.
    particles.maxParticles = settings.count;
  });
}

}  // namespace game
