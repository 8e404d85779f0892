/*
 * Reads an effect description with Load and turns it into components under a root object with
 * Build. Build leaves the description unchanged, so one loaded effect can be built many times.
 * Tinted layers keep pointers into the description, which therefore has to outlive the objects
 * built from it. Particle layers and the ground mark get child objects, while the trail, flight
 * and tint sit on the root and act for the effect as a whole.
 */
#include "game/camera/ParticleEffect.h"

#include <memory>

#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/camera/FXController.h"
#include "game/camera/GroundMarkFade.h"
#include "game/camera/TintableEffect.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

// The mark's disc is this thin and this high over the ground, so it lies on it without
// flickering into it.
constexpr float kMarkThickness = 0.01f;
constexpr float kMarkLift = 0.03f;

}  // namespace

void ParticleEffect::Load(const Field& f) {
  RejectUnknownFields(f, {"comment", "name", "lifetime", "layers", "groundMark", "trail", "flight"});
  name = f["name"].String();
  // The emptiness check applies only to a real string, so a missing or mistyped name does not get
  // this message too.
  if (f["name"].IsString() && name.empty()) f["name"].Error("must not be empty");
  f.ReadAtLeast("lifetime", lifetime, 0.0);
  // Layers are appended below, so a second Load would otherwise add to those of the first.
  layers.clear();
  for (const Field& l : f["layers"].Items()) {
    RejectUnknownFields(l, {"name", "offset", "rotation", "tinted", "particles"});
    Layer layer;
    layer.name = l.String("name", layer.name);
    layer.offset = l.Vec3("offset", layer.offset);
    layer.rotation = l.Vec3("rotation", layer.rotation);
    layer.tinted = l.Bool("tinted", layer.tinted);
    layer.particles.Load(l["particles"]);
    layers.push_back(std::move(layer));
  }
  if (const Field m = f["groundMark"]; m.Exists()) {
    RejectUnknownFields(m, {"color", "size", "delay", "fade"});
    // Starts from the struct's defaults, so a mark that gives only a colour still has size 2,
    // delay 2 and fade 2.
    GroundMark mark;
    mark.color = m.Color("color", mark.color);
    m.ReadPositive("size", mark.size);
    m.ReadAtLeast("delay", mark.delay, 0.0);
    m.ReadAtLeast("fade", mark.fade, 0.0);
    groundMark = mark;
  }
  if (const Field t = f["trail"]; t.Exists()) {
    RejectUnknownFields(t, {"time", "width", "color"});
    Trail trailLook;
    t.ReadPositive("time", trailLook.time);
    t.ReadPositive("width", trailLook.width);
    trailLook.color = t.Color("color", trailLook.color);
    trail = trailLook;
  }
  if (const Field fl = f["flight"]; fl.Exists()) {
    RejectUnknownFields(fl, {"duration", "arcHeight"});
    Flight flightLook;
    fl.ReadPositive("duration", flightLook.duration);
    flightLook.arcHeight = fl.Float("arcHeight", flightLook.arcHeight);
    flight = flightLook;
  }
  // A flight does not count, because it moves the effect but draws nothing.
  if (layers.empty() && !groundMark && !trail) f.Error("an effect needs layers, a ground mark or a trail to be seen");
}

void ParticleEffect::Build(engine::GameObject& root) const {
  engine::Scene& scene = root.scene();
  TintableEffect* tint = nullptr;
  for (const Layer& layer : layers) {
    engine::GameObject& object = scene.CreateObject(layer.name, &root.transform());
    object.transform().SetLocalPositionAndRotation(layer.offset, engine::math::Euler(layer.rotation));
    auto& system = object.AddComponent<engine::ParticleSystem>();
    layer.particles.ApplyTo(system);
    system.playOnAwake = true;
    if (!layer.tinted) continue;
    // Created at the first tinted layer and shared by the later ones, so an effect without tinted
    // layers carries no TintableEffect.
    if (!tint) tint = &root.AddComponent<TintableEffect>();
    tint->layers.push_back({&system, &layer.particles});
  }
  if (groundMark) {
    engine::GameObject& object = scene.CreateObject("GroundMark", &root.transform());
    object.transform().SetLocalPosition({0.0f, kMarkLift, 0.0f});
    // The cylinder is squashed along its height to form a flat disc, and size scales both ground
    // axes equally.
    object.transform().SetLocalScale({groundMark->size, kMarkThickness, groundMark->size});
    auto& renderer = object.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder);
    // A new material for each build lets one mark's fade change the alpha without touching other
    // marks.
    auto material = std::make_shared<engine::Material>("GroundMark");
    material->SetBaseColor(groundMark->color);
    // The fade works through alpha, which shows only on a transparent surface.
    material->SetSurface(engine::SurfaceType::Transparent);
    renderer.SetSharedMaterial(std::move(material));
    auto& fade = object.AddComponent<GroundMarkFade>();
    fade.delay = groundMark->delay;
    fade.duration = groundMark->fade;
  }
  if (trail) {
    auto& ribbon = root.AddComponent<engine::TrailRenderer>();
    ribbon.time = trail->time;
    ribbon.startWidth = trail->width;
    ribbon.endWidth = 0.0f;
    ribbon.startColor = trail->color;
    // Keeps the trail's colour and drops only the alpha, so the tail fades out without shifting in
    // hue.
    ribbon.endColor = glm::vec4(glm::vec3(trail->color), 0.0f);
    auto material = std::make_shared<engine::Material>("Trail", engine::MaterialShader::Unlit);
    material->SetSurface(engine::SurfaceType::Transparent);
    ribbon.SetSharedMaterial(std::move(material));
  }
  if (flight) {
    // The target is left unset, so FXController looks up the tagged player when it starts.
    auto& fly = root.AddComponent<FXController>();
    fly.travelDuration = flight->duration;
    fly.arcHeight = flight->arcHeight;
  }
  // This timer runs besides a flight's own removal on arrival, and the earlier one ends the
  // effect: with lifetime 2 and a flight of 1 second, it is gone after about 1. A lifetime shorter
  // than the flight cuts the flight off.
  if (lifetime > 0.0f) scene.Destroy(root, lifetime);
}

}  // namespace game
