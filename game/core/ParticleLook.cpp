/*
 * Turns a particle effect's content object into settings and copies them onto a particle system.
 * Load checks the keys, then reads each field over the value already held, so an absent key keeps
 * it. ApplyTo is a separate later step that writes the settings to a system and leaves the look
 * itself unchanged, so one look can serve several systems with different tints.
 */
#include "game/core/ParticleLook.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/content/Field.h"

namespace game {

namespace {

using engine::content::Field;

// Reports each unlisted key on its own member, which catches misspellings; it stops nothing, and
// the caller still reads the known keys.
void RejectUnknown(const Field& f, std::initializer_list<std::string_view> known) {
  for (const auto& [key, member] : f.Members()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) member.Error("unknown field (not read)");
  }
}

// A rejected value leaves `out` whole, never half updated. With minimum 0.001, [0, 0.3] is ordered
// but starts too low, so the earlier range stays.
void ReadRange(const Field& f, std::string_view key, engine::ParticleRange& out, double minimum) {
  if (!f.Has(key)) return;
  const Field v = f[key];
  if (v.IsNumber()) {
    if (v.AtLeast(minimum)) out = engine::ParticleRange(v.Float());
    return;
  }
  const std::vector<float> pair = v.Floats();
  if (pair.size() != 2) {
    if (v.IsArray()) v.Error("expected a number or [min, max]");
    return;
  }
  if (!v.Require(pair[0] <= pair[1], "the minimum is above the maximum")) return;
  // The pair is ordered by now, so checking its lower end covers both.
  if (!v[std::size_t{0}].AtLeast(minimum)) return;
  out = engine::ParticleRange(pair[0], pair[1]);
}

void ReadColors(const Field& f, std::string_view key, engine::ParticleColor& out) {
  if (!f.Has(key)) return;
  const Field v = f[key];
  if (v.IsArray()) {
    if (!v.Require(v.Size() == 2, "expected a colour or [from, to]")) return;
    out = engine::ParticleColor(v[std::size_t{0}].Color(out.min), v[std::size_t{1}].Color(out.max));
    return;
  }
  out = engine::ParticleColor(v.Color(out.min));
}

}  // namespace

void ParticleLook::Load(const Field& f) {
  if (!f.IsObject()) {
    f.Error("expected a particle object");
    return;
  }
  RejectUnknown(
      f, {"duration", "looping", "lifetime", "speed", "size", "color", "rate", "bursts", "shape", "radius", "angle",
          "gravity", "space", "maxParticles", "draw", "lengthScale", "additive", "sizeOverLifetime"});
  f.ReadPositive("duration", duration);
  looping = f.Bool("looping", looping);
  ReadRange(f, "lifetime", lifetime, 0.001);
  ReadRange(f, "speed", speed, 0.0);
  ReadRange(f, "size", size, 0.0);
  ReadColors(f, "color", color);
  f.ReadAtLeast("rate", rate, 0.0);
  if (f.Has("bursts")) {
    // A present key replaces the whole list, so an empty array removes all bursts.
    bursts.clear();
    for (const Field& b : f["bursts"].Items()) {
      RejectUnknown(b, {"time", "count"});
      System::Burst burst;
      b.ReadAtLeast("time", burst.time, 0.0);
      b.ReadAtLeast("count", burst.count, 1);
      bursts.push_back(burst);
    }
  }
  if (f.Has("shape")) {
    static constexpr std::array<std::string_view, 4> kShapes{"Sphere", "Hemisphere", "Cone", "Point"};
    shape = f["shape"].Enum(kShapes, shape);
  }
  f.ReadAtLeast("radius", radius, 0.0);
  f.ReadAtLeast("angle", angle, 0.0);
  gravity = f.Float("gravity", gravity);
  if (f.Has("space")) {
    static constexpr std::array<std::string_view, 2> kSpaces{"Local", "World"};
    space = f["space"].Enum(kSpaces, space);
  }
  f.ReadAtLeast("maxParticles", maxParticles, 1);
  if (f.Has("draw")) {
    // Enum gets just these names and the current value, so their order must match the enumerators:
    // "Dots" stands for Billboard.
    static constexpr std::array<std::string_view, 2> kDraws{"Dots", "Streaks"};
    draw = f["draw"].Enum(kDraws, draw);
  }
  f.ReadAtLeast("lengthScale", lengthScale, 0.0);
  additive = f.Bool("additive", additive);
  f.ReadAtLeast("sizeOverLifetime", sizeOverLifetime, 0.0);
}

void ParticleLook::ApplyTo(System& s, const glm::vec4& tint) const {
  s.duration = duration;
  s.looping = looping;
  s.startLifetime = lifetime;
  s.startSpeed = speed;
  s.startSize = size;
  // The product is per component, alpha included: (1, 0.5, 0, 1) tinted by (0.5, 1, 1, 0.5) gives
  // (0.5, 0.5, 0, 0.5).
  s.startColor = engine::ParticleColor(color.min * tint, color.max * tint);
  s.rateOverTime = rate;
  s.bursts = bursts;
  s.shape = shape;
  s.shapeRadius = radius;
  s.shapeAngle = angle;
  s.gravityModifier = gravity;
  s.simulationSpace = space;
  s.maxParticles = maxParticles;
  s.renderMode = draw;
  s.lengthScale = lengthScale;
  s.additive = additive;
  s.sizeOverLifetime = sizeOverLifetime;
}

}  // namespace game
