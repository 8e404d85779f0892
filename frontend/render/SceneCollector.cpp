/*
 * Builds the draw data of one frame from the render components of a scene. The order of steps
 * matters. The camera is set first, because culling, the shadow fit and the ribbons all depend on
 * it, then come the settings and lights that the shadow fit reads. Meshes, particles, trails and
 * lines follow, and Finish closes the frame. Trails and lines share the member arrays as scratch
 * space, so one ribbon must be handed over before the next is begun.
 */
#include "frontend/render/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

namespace {

// A renderer without a material draws in a neutral light grey, like an engine's default.
constexpr glm::vec4 kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};

// White leaves the colours of a trail or line as they are when it has no material; meshes fall
// back to kDefaultColor instead.
glm::vec4 TintOf(const engine::Renderer& r) {
  const auto& m = r.sharedMaterial();
  return m ? m->BaseColor() : glm::vec4(1.0f);
}

// Must run before FitShadows, which depends on the shadow switch and distance copied here.
void ReadSettings(const engine::RenderSettings& s, RenderFrame& frame) {
  FrameEnvironment& env = frame.environment;
  env.skyZenith = s.skyZenith;
  env.skyHorizon = s.skyHorizon;
  env.groundColor = s.skyGround;
  env.ambientSky = s.ambientSky;
  env.ambientGround = s.ambientGround;
  env.fogColor = s.fogColor;
  env.fogStart = s.fogStart;
  env.fogEnd = s.fogEnd;
  env.rimColor = s.rimColor;
  env.rimStrength = s.rimStrength;
  env.outlineColor = s.outline.color;
  env.outlineWidth = s.outline.width;
  FrameShadow& shadow = frame.shadow;
  shadow.enabled = s.shadows.enabled;
  shadow.distance = s.shadows.distance;
  shadow.strength = s.shadows.strength;
  shadow.softness = s.shadows.softness;
  shadow.bias = s.shadows.bias;
  shadow.resolution = s.shadows.resolution;
}

void AddParticles(const engine::ParticleSystem& ps, RenderFrame& frame) {
  const bool streaks = ps.renderMode == engine::ParticleSystem::RenderMode::Stretched;
  for (const engine::ParticleSystem::Particle& p : ps.Particles()) {
    // Fade out over the last part of the particle's life; grow or shrink toward its end size.
    const float k = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    Billboard b;
    b.color = p.color;
    // The fade is slow at first and quick at the end: half way through its life (k = 0.5) a
    // particle keeps 75% of its alpha, at k = 0.9 only 19%. A lifetime of zero gives k = 1, so
    // such a particle is fully transparent.
    b.color.a *= 1.0f - k * k;
    // sizeOverLifetime is the end size as a factor of the start size: with 0.5, a particle half
    // way through its life is drawn at 0.75 of its size.
    b.size = p.size * (1.0f + (ps.sizeOverLifetime - 1.0f) * k);
    b.position = ps.WorldPosition(p);
    if (streaks) {
      // The head where the particle is, the tail where it was a moment ago.
      b.axis = ps.WorldVelocity(p) * ps.lengthScale;
      // The position is the middle of the streak, so it moves back by half the axis: an axis of 2
      // units puts the centre 1 unit behind the particle.
      b.position -= 0.5f * b.axis;
    }
    if (ps.additive) {
      frame.AddGlow(b);
    } else {
      frame.AddBillboard(b);
    }
  }
}

}  // namespace

// The main camera is returned without a further check here; only the fallback cameras are tested
// for being on. Returns null when neither exists, which callers must handle.
engine::Camera* SceneCollector::ViewCamera(engine::Scene& scene) {
  engine::RenderSystem& render = engine::RenderSystem::For(scene);
  if (engine::Camera* main = render.MainCamera()) return main;
  for (engine::Camera* c : render.Cameras()) {
    if (c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

void SceneCollector::Collect(engine::Scene& scene, glm::ivec2 size, RenderFrame& frame) {
  frame.Clear();
  engine::RenderSystem& render = engine::RenderSystem::For(scene);
  engine::Camera* camera = ViewCamera(scene);
  if (!camera) {
    frame.clearColor = glm::vec4(frame.environment.skyHorizon, 1.0f);
    frame.camera.position = glm::vec3(0.0f);
    frame.camera.forward = {0.0f, 0.0f, 1.0f};
    // Identity matrices keep the camera well defined and invertible. The return below skips
    // everything else, so no lights or meshes are added.
    frame.camera.view = glm::mat4(1.0f);
    frame.camera.projection = glm::mat4(1.0f);
    return;
  }
  frame.clearColor = camera->backgroundColor;
  frame.camera.view = camera->ViewMatrix();
  // The drawable's shape, whatever the camera was last told.
  const float aspect =
      size.x > 0 && size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : camera->Aspect();
  frame.camera.projection = camera->ProjectionMatrix();
  // Only the horizontal scale is replaced, so the vertical extent of the view stays the camera's
  // own. For a 60 degree view, [1][1] is about 1.732, and a 1920 by 1080 drawable gives 1.732 /
  // 1.778 = 0.974.
  frame.camera.projection[0][0] = frame.camera.projection[1][1] / aspect;
  frame.camera.position = camera->transform().Position();
  frame.camera.forward = camera->transform().Forward();
  // The projection needs its final shape by now; otherwise meshes near the left and right edges
  // would be tested against the wrong width.
  frame.CullToCamera();
  if (const auto* settings = scene.GetSystem<engine::RenderSettings>()) ReadSettings(*settings, frame);

  for (engine::Light* light : render.Lights()) {
    if (!light->IsActiveAndEnabled()) continue;
    FrameLight l;
    l.directional = light->type == engine::LightType::Directional;
    l.position = light->transform().Position();
    l.direction = light->transform().Forward();
    l.color = glm::vec3(light->color);
    l.intensity = light->intensity;
    l.range = light->range;
    frame.AddLight(l);
  }
  // The sun and the shadow settings are known and no mesh has been added yet, so meshes outside
  // the view can still be kept as casters.
  frame.FitShadows();

  for (engine::MeshRenderer* r : render.MeshRenderers()) {
    if (!r->IsActiveAndEnabled()) continue;
    // These defaults stand for a renderer without a material: opaque, not glowing and not
    // outlined.
    glm::vec4 color = kDefaultColor;
    glm::vec3 emission(0.0f);
    bool transparent = false;
    bool outlined = false;
    if (const auto& m = r->sharedMaterial()) {
      color = m->BaseColor();
      if (m->EmissionEnabled()) emission = glm::vec3(m->EmissionColor());
      transparent = m->Surface() == engine::SurfaceType::Transparent;
      outlined = m->IsKeywordEnabled(engine::RenderSettings::kOutlineKeyword);
    }
    frame.AddMesh(r->Mesh(), r->transform().LocalToWorldMatrix(), color, emission, transparent, outlined);
  }

  for (engine::ParticleSystem* ps : render.ParticleSystems()) {
    if (ps->IsActiveAndEnabled()) AddParticles(*ps, frame);
  }

  const double now = scene.time().time;
  for (engine::TrailRenderer* trail : render.Trails()) {
    if (!trail->IsActiveAndEnabled()) continue;
    points_.clear();
    widths_.clear();
    colors_.clear();
    const glm::vec4 tint = TintOf(*trail);
    // Oldest point first, the object itself last.
    for (const engine::TrailRenderer::Point& p : trail->Points()) {
      // Subtracted in double and narrowed afterwards, so the age stays precise even when the scene
      // time is large.
      const auto age = static_cast<float>(now - p.time);
      points_.push_back(p.position);
      widths_.push_back(trail->WidthAt(age));
      colors_.push_back(trail->ColorAt(age) * tint);
    }
    // The head has age 0 and is added even when no points are stored, so the arrays are never
    // empty here.
    points_.push_back(trail->Head());
    widths_.push_back(trail->WidthAt(0.0f));
    colors_.push_back(trail->ColorAt(0.0f) * tint);
    frame.AddRibbon(points_, widths_, colors_);
  }

  for (engine::LineRenderer* line : render.Lines()) {
    // Fewer than two points make no stretch to draw; the test also guarantees that front() below
    // has a point to return.
    if (!line->IsActiveAndEnabled() || line->PositionCount() < 2) continue;
    points_.clear();
    widths_.clear();
    colors_.clear();
    const int n = line->PositionCount();
    for (int i = 0; i < n; ++i) points_.push_back(line->WorldPosition(i));
    // Repeating the first point closes the loop, and the closing stretch then counts toward the
    // total length.
    if (line->loop) points_.push_back(points_.front());
    // Width and colour follow the distance along the line.
    float total = 0.0f;
    for (std::size_t i = 1; i < points_.size(); ++i) total += glm::distance(points_[i - 1], points_[i]);
    const glm::vec4 tint = TintOf(*line);
    float along = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
      if (i > 0) along += glm::distance(points_[i - 1], points_[i]);
      // Points 0, 1 and 4 units along a line get f = 0, 0.25 and 1, however unevenly they are
      // spaced. When all points coincide the total is 0, and every point takes the values at the
      // start.
      const float f = total > 0.0f ? along / total : 0.0f;
      widths_.push_back(line->WidthAt(f));
      colors_.push_back(line->ColorAt(f) * tint);
    }
    frame.AddRibbon(points_, widths_, colors_);
  }
  frame.Finish();
}

}  // namespace frontend
