/*
 * Builds a demonstration scene entirely in code: scenery, circling enemies, a train with traps and
 * a player, and a screen interface with a working pause button. Build hands the scene a loading
 * callback that runs three builders in turn. The order of the first two matters, because the world
 * builder fills the list of enemies from which the train builder picks its beam targets. The small
 * helpers create an object, give it a mesh, picture or text and return a reference, so the
 * builders can add motion, lights or particles to it.
 */
#include "frontend/demo/DemoScene.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/demo/DemoBeam.h"
#include "frontend/demo/DemoBillboard.h"
#include "frontend/demo/DemoController.h"
#include "frontend/demo/DemoMotion.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Scene;
namespace math = engine::math;

// Colour channels run from 0 to 255 and are scaled to 0 to 1, so 150 becomes about 0.588. Alpha is
// already given as 0 to 1, and nothing is clamped.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Each call makes a new material. Callers that keep the pointer and pass it to several shapes
// share one material, so a later change to it would show on all of them.
std::shared_ptr<engine::Material> Paint(glm::vec4 color, glm::vec3 emission = glm::vec3(0.0f)) {
  auto m = std::make_shared<engine::Material>("Demo");
  m->SetBaseColor(color);
  // Black emission counts as none and leaves the feature off.
  if (emission != glm::vec3(0.0f)) {
    m->SetEmissionEnabled(true);
    m->SetEmissionColor(glm::vec4(emission, 1.0f));
  }
  // An alpha below 1 has no separate switch: the shield's 0.28 makes its surface transparent here,
  // while a default colour stays opaque.
  if (color.a < 1.0f) m->SetSurface(engine::SurfaceType::Transparent);
  return m;
}

GameObject& Shape(Scene& scene, const char* name, PrimitiveMesh mesh, std::shared_ptr<engine::Material> material,
                  glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), engine::Transform* parent = nullptr) {
  GameObject& go = scene.CreateObject(name, parent);
  // Position and scale are relative to the parent, so a scaled parent also scales the child's
  // offset. Without a parent they are world values.
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalScale(scale);
  go.AddComponent<engine::MeshRenderer>(mesh).SetSharedMaterial(std::move(material));
  return go;
}

// ---- interface helpers: rectangles anchored in their parent, in canvas units

engine::RectTransform& Element(Scene& scene, const char* name, GameObject& parent, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                               glm::vec2 pivot = {0.5f, 0.5f}) {
  GameObject& go = scene.CreateObject(name, &parent.transform());
  auto& rt = engine::RectTransform::Of(go);
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  // Where the two anchors coincide, this is the rectangle's size. Where they are apart it is added
  // to the stretch between them, so a negative value insets: {-4, -4} leaves a margin of 2 on each
  // side.
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

engine::Image& Picture(engine::RectTransform& rt, const char* sprite, glm::vec4 color,
                       engine::Image::Type type = engine::Image::Type::Simple) {
  auto& image = rt.gameObject().AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetType(type);
  // Pictures do not catch presses unless the caller turns this back on, as the pause button does;
  // otherwise decoration could block a button beneath it.
  image.SetRaycastTarget(false);
  return image;
}

engine::Text& Label(engine::RectTransform& rt, const char* text, int size, engine::TextAnchor alignment,
                    glm::vec4 color = glm::vec4(1.0f), bool bold = false) {
  auto& t = rt.gameObject().AddComponent<engine::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetAlignment(alignment);
  t.SetColor(color);
  t.SetBold(bold);
  // Off for the same reason as in Picture: text lying over a button must not take its presses.
  t.SetRaycastTarget(false);
  return t;
}

// A health bar on a world-space canvas floating `height` above the object.
engine::Image& HealthBar(Scene& scene, GameObject& owner, float height, const char* label = nullptr) {
  GameObject& holder = scene.CreateObject("HealthBar", &owner.transform());
  // The height is in the owner's local units, so its scale applies: 0.9 above an enemy scaled by
  // 1.1 is 0.99 in the world.
  holder.transform().SetLocalPosition({0.0f, height, 0.0f});
  holder.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  auto& root = engine::RectTransform::Of(holder);
  root.SetSizeDelta({100.0f, 14.0f});
  // A hundredth of a unit per canvas unit, whatever the owner's own scale.
  const glm::vec3 s = owner.transform().LossyScale();
  // Dividing by the owner's scale cancels it: for an enemy at 1.1 the local scale is about 0.0091,
  // and 0.0091 times 1.1 is 0.01 again. The 100 by 14 bar is then 1 by 0.14 world units. The owner
  // must have its final scale by now, with no component at zero.
  holder.transform().SetLocalScale(glm::vec3(0.01f) / s);
  holder.AddComponent<DemoBillboard>();
  Picture(root, "", {0.1f, 0.1f, 0.12f, 0.85f});
  auto& fillRect = Element(scene, "Fill", holder, {0, 0}, {1, 1}, {0, 0}, {-4, -4});
  auto& fill = Picture(fillRect, "", {0.4f, 0.9f, 0.35f, 1.0f}, engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  if (label) {
    // Anchored at the middle of the top edge with the pivot at the label's own bottom, so the text
    // grows upward from 4 units above the bar.
    auto& text = Element(scene, "Label", holder, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 4}, {300, 40}, {0.5f, 0.0f});
    Label(text, label, 28, engine::TextAnchor::LowerCenter, glm::vec4(1.0f), true);
  }
  // The fill is returned rather than the bar, so the caller can set its amount or let a DemoMotion
  // animate it.
  return fill;
}

void BuildWorld(Scene& scene, std::vector<GameObject*>& enemies) {
  Shape(scene, "Ground", PrimitiveMesh::Plane, Paint(Rgb(118, 150, 92)), {0, 0, 0}, {8, 1, 8});
  auto rail = Paint(Rgb(150, 150, 160));
  for (float x : {-0.75f, 0.75f}) Shape(scene, "Rail", PrimitiveMesh::Cube, rail, {x, 0.08f, 0}, {0.12f, 0.12f, 80.0f});
  auto wood = Paint(Rgb(110, 80, 55));
  // Both ends are included, which gives 81 sleepers one unit apart along the rails' length of 80.
  for (int i = -40; i <= 40; ++i) {
    Shape(scene, "Sleeper", PrimitiveMesh::Cube, wood, {0, 0.03f, static_cast<float>(i)}, {2.2f, 0.06f, 0.35f});
  }
  auto rock = Paint(Rgb(130, 128, 120));
  auto bark = Paint(Rgb(100, 70, 45));
  auto leaves = Paint(Rgb(60, 130, 70));
  engine::Random& random = scene.cosmeticRandom();
  for (int i = 0; i < 40; ++i) {
    // Even numbers go left and odd ones right, 20 to each side. The distance starts at 4, which
    // keeps the scenery off the track.
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    // Values in braces are evaluated left to right, so x is drawn before z. Adding or moving a
    // draw in this loop shifts the scenery that follows.
    const glm::vec3 p{side * random.Range(4.0f, 22.0f), 0.0f, random.Range(-30.0f, 30.0f)};
    // Every third item is a rock, 14 of the 40; the others are trees made of a trunk and a ball of
    // leaves.
    if (i % 3 == 0) {
      const float s = random.Range(0.6f, 1.6f);
      Shape(scene, "Rock", PrimitiveMesh::Sphere, rock, p + glm::vec3(0, 0.2f * s, 0), {s * 1.3f, s * 0.8f, s});
    } else {
      const float h = random.Range(1.5f, 3.0f);
      // Centre height and vertical scale are both half of h, which stands the trunk on the ground.
      // With h = 2 its centre is at 1 and the leaves sit at 2.6.
      Shape(scene, "Trunk", PrimitiveMesh::Cylinder, bark, p + glm::vec3(0, 0.5f * h, 0), {0.3f, 0.5f * h, 0.3f});
      Shape(scene, "Leaves", PrimitiveMesh::Sphere, leaves, p + glm::vec3(0, h + 0.6f, 0), {1.8f, 1.6f, 1.8f});
    }
  }

  // Enemies circling the train, each with a health bar; one leaves a trail.
  for (int i = 0; i < 6; ++i) {
    // True for enemies 0 and 3, which become the larger capsules labelled "Elite".
    const bool big = i % 3 == 0;
    GameObject& enemy = Shape(scene, "Enemy", big ? PrimitiveMesh::Capsule : PrimitiveMesh::Sphere,
                              Paint(big ? Rgb(150, 60, 200) : Rgb(210, 70, 140)), {0, big ? 1.0f : 0.6f, 0},
                              big ? glm::vec3(0.9f) : glm::vec3(1.1f));
    auto& motion = enemy.AddComponent<DemoMotion>();
    // The radius alternates between 5.5 and 7. The phases are 1.05 radians apart, about a sixth of
    // a turn, so the six start evenly spread; their different speeds then let them drift out of
    // that pattern.
    motion.orbitRadius = 5.5f + static_cast<float>(i % 2) * 1.5f;
    motion.orbitSpeed = 0.35f + 0.05f * static_cast<float>(i);
    motion.orbitPhase = 1.05f * static_cast<float>(i);
    motion.bobHeight = big ? 0.0f : 0.15f;
    motion.bobSpeed = 5.0f;
    // Handing over the fill lets the motion animate the bar. The enemy already has its final scale
    // here, which HealthBar relies on.
    motion.healthFill = &HealthBar(scene, enemy, big ? 1.6f : 0.9f, big ? "Elite" : nullptr);
    if (i == 1) {
      auto& trail = enemy.AddComponent<engine::TrailRenderer>();
      // The trail lasts 1.2 seconds and tapers to no width and no opacity, so its tail fades out
      // without a hard end.
      trail.time = 1.2f;
      trail.startWidth = 0.5f;
      trail.endWidth = 0.0f;
      trail.startColor = {1.0f, 0.6f, 0.9f, 0.8f};
      trail.endColor = {1.0f, 0.6f, 0.9f, 0.0f};
    }
    // The order in this list is part of the contract with BuildTrain, which picks targets by
    // index.
    enemies.push_back(&enemy);
  }

  // A lamp post with a glowing bulb, a point light and sparks.
  Shape(scene, "Post", PrimitiveMesh::Cylinder, Paint(Rgb(70, 70, 80)), {-3.0f, 1.5f, 6.0f}, {0.15f, 1.5f, 0.15f});
  // The emission makes the bulb itself look lit; the light on surrounding objects comes from the
  // separate point light added next.
  GameObject& bulb = Shape(scene, "Bulb", PrimitiveMesh::Sphere, Paint(Rgb(255, 200, 120), {1.0f, 0.7f, 0.3f}),
                           {-3.0f, 3.2f, 6.0f}, glm::vec3(0.5f));
  auto& lamp = bulb.AddComponent<engine::Light>();
  lamp.type = engine::LightType::Point;
  lamp.color = {1.0f, 0.65f, 0.3f, 1.0f};
  lamp.intensity = 2.0f;
  lamp.range = 8.0f;
  auto& sparks = bulb.AddComponent<engine::ParticleSystem>();
  sparks.shape = engine::ParticleSystem::Shape::Sphere;
  sparks.shapeRadius = 0.3f;
  sparks.rateOverTime = 12.0f;
  sparks.startLifetime = {0.5f, 0.9f};
  sparks.startSpeed = {0.5f, 1.5f};
  sparks.startSize = {0.08f, 0.2f};
  sparks.startColor = {glm::vec4(1.0f, 0.85f, 0.4f, 1.0f), glm::vec4(1.0f, 0.5f, 0.1f, 1.0f)};
  sparks.simulationSpace = engine::ParticleSystem::SimulationSpace::World;

  GameObject& crate =
      Shape(scene, "Crate", PrimitiveMesh::Cube, Paint(Rgb(190, 140, 80)), {3.2f, 0.9f, 2.0f}, glm::vec3(0.9f));
  auto& spin = crate.AddComponent<DemoMotion>();
  // Degrees per second: the turn about y takes 7.2 seconds. The bobbing keeps its default speed of
  // 2 radians per second, about 3.1 seconds a cycle.
  spin.spin = {20, 50, 0};
  spin.bobHeight = 0.25f;

  GameObject& sun = scene.CreateObject("Sun");
  // Only the rotation is set, since a directional light is defined by where it points and not by
  // where it stands.
  sun.transform().SetRotation(math::Euler(50.0f, -30.0f, 0.0f));
  auto& light = sun.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.color = {1.0f, 0.96f, 0.88f, 1.0f};

  // A portrait view from behind and above the train.
  GameObject& camera = scene.CreateObject("Main Camera");
  // Marks this as the main camera, the one whose facing the health bars' billboards copy.
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({7.0f, 13.0f, -11.0f});
  // Comes after the position is set, because the direction depends on where the camera stands.
  camera.transform().LookAt({0.0f, 0.5f, 2.0f});
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.fieldOfView = 55.0f;
  cam.farClipPlane = 300.0f;
}

void BuildTrain(Scene& scene, const std::vector<GameObject*>& enemies) {
  GameObject& train = scene.CreateObject("Train");
  // The train's root is left unscaled at the origin, so the offsets of its direct children read as
  // world units.
  auto* root = &train.transform();
  Shape(scene, "Locomotive", PrimitiveMesh::Cube, Paint(Rgb(200, 60, 50)), {0, 1.1f, 4.2f}, {1.8f, 1.6f, 3.4f}, root);
  Shape(scene, "Cabin", PrimitiveMesh::Cube, Paint(Rgb(230, 210, 190)), {0, 2.3f, 3.3f}, {1.6f, 1.0f, 1.2f}, root);
  GameObject& chimney = Shape(scene, "Chimney", PrimitiveMesh::Cylinder, Paint(Rgb(60, 60, 66)), {0, 2.4f, 5.2f},
                              {0.5f, 0.6f, 0.5f}, root);
  GameObject& smokeObject = scene.CreateObject("Smoke", &chimney.transform());
  // The chimney's vertical scale of 0.6 applies to this offset: 1.2 becomes 0.72, and the smoke
  // starts at a height of 3.12.
  smokeObject.transform().SetLocalPosition({0, 1.2f, 0});
  smokeObject.transform().SetLocalRotation(math::Euler(-80.0f, 0.0f, 0.0f));  // the cone points up
  auto& smoke = smokeObject.AddComponent<engine::ParticleSystem>();
  smoke.rateOverTime = 14.0f;
  smoke.startLifetime = {1.6f, 2.2f};
  smoke.startSpeed = {1.2f, 1.8f};
  smoke.startSize = {0.6f, 1.4f};
  smoke.shapeRadius = 0.2f;
  smoke.shapeAngle = 15.0f;
  smoke.startColor = {glm::vec4(0.55f, 0.55f, 0.6f, 0.8f), glm::vec4(0.75f, 0.75f, 0.8f, 0.7f)};
  smoke.simulationSpace = engine::ParticleSystem::SimulationSpace::World;

  auto steel = Paint(Rgb(120, 125, 135));
  auto brass = Paint(Rgb(250, 190, 60));
  auto tyre = Paint(Rgb(40, 40, 44));
  auto wagon = Paint(Rgb(60, 110, 190));
  for (int w = 0; w < 2; ++w) {
    // The wagons are 4 units apart, at z 0.2 and -3.8, trailing behind the locomotive at 4.2.
    const float z = 0.2f - 4.0f * static_cast<float>(w);
    Shape(scene, "Wagon", PrimitiveMesh::Cube, wagon, {0, 0.8f, z}, {1.8f, 1.0f, 3.4f}, root);
    GameObject& trap =
        Shape(scene, "Trap", PrimitiveMesh::Cylinder, steel, {0, 1.6f, z - 0.8f}, {0.7f, 0.3f, 0.7f}, root);
    // As a child of the trap the barrel turns with it, and the trap's scale shrinks its offset:
    // 0.6 forward becomes 0.42.
    GameObject& barrel =
        Shape(scene, "Barrel", PrimitiveMesh::Capsule, brass, {0, 0.3f, 0.6f}, {0.25f, 0.5f, 0.25f}, &trap.transform());
    barrel.transform().SetLocalRotation(math::Euler(90, 0, 0));
    // 45 degrees per second for the first trap and 75 for the second, a full turn in 8 and 4.8
    // seconds.
    trap.AddComponent<DemoMotion>().spin = {0, 45.0f + 30.0f * static_cast<float>(w), 0};
    // A beam from the trap to an enemy.
    auto& line = trap.AddComponent<engine::LineRenderer>();
    line.startWidth = 0.12f;
    line.endWidth = 0.04f;
    line.startColor = {0.5f, 1.0f, 1.0f, 0.9f};
    line.endColor = {0.2f, 0.6f, 1.0f, 0.3f};
    // Picks enemies 1 and 3, the one with the trail and an elite, so the list must hold at least
    // four. There is no bounds check.
    trap.AddComponent<DemoBeam>().target = enemies[static_cast<std::size_t>(w) * 2 + 1];
    for (float x : {-0.7f, 0.7f}) {
      for (float dz : {-1.1f, 1.1f}) {
        GameObject& wheel =
            Shape(scene, "Wheel", PrimitiveMesh::Cylinder, tyre, {x * 1.05f, 0.35f, z + dz}, {0.6f, 0.08f, 0.6f}, root);
        // Turns the cylinder's axis from upright to across the track, so the wheels stand on edge.
        wheel.transform().SetLocalRotation(math::Euler(0, 0, 90));
      }
    }
  }

  // The name comes from a constant of DemoScene, so other code can refer to the player without
  // repeating the text.
  GameObject& player = Shape(scene, DemoScene::kPlayerName, PrimitiveMesh::Capsule, Paint(Rgb(255, 214, 70)),
                             {0, 1.85f, 0.9f}, {0.5f, 0.5f, 0.5f}, root);
  auto& walk = player.AddComponent<DemoMotion>();
  walk.steered = true;
  // At 3 units per second, the limit of 1.2 units from the starting point is reached in 0.4
  // seconds.
  walk.steerSpeed = 3.0f;
  walk.steerLimit = 1.2f;
  Shape(scene, "Visor", PrimitiveMesh::Cube, Paint(Rgb(40, 40, 60)), {0, 0.5f, 0.45f}, {0.7f, 0.25f, 0.2f},
        &player.transform());
  // This fill is not handed to the player's DemoMotion, so unlike the enemies' bars it stays at
  // 0.8.
  HealthBar(scene, player, 1.0f).SetFillAmount(0.8f);

  Shape(scene, "Shield", PrimitiveMesh::Sphere, Paint(Rgb(90, 200, 255, 0.28f), {0.05f, 0.2f, 0.3f}), {0, 1.4f, 4.2f},
        {3.2f, 3.2f, 4.6f}, root);
}

void BuildInterface(Scene& scene) {
  engine::EventSystem::Of(scene);
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<engine::Canvas>();
  auto& scaler = hud.AddComponent<engine::CanvasScaler>();
  scaler.SetMatchWidthOrHeight(0.5f);
  const glm::vec4 panel{0.08f, 0.1f, 0.16f, 0.72f};
  using A = engine::TextAnchor;
  // Anchors count from the bottom left, so y = 1 is the top edge and the offsets of things hanging
  // from it are negative.
  const glm::vec2 top{0.0f, 1.0f}, topRight{1.0f, 1.0f};

  // Title banner across the top.
  auto& banner = Element(scene, "Banner", hud, {0, 1}, {1, 1}, {0, -250}, {-80, 200}, {0.5f, 1.0f});
  Picture(banner, "Rounded", panel, engine::Image::Type::Sliced);
  GameObject& b = banner.gameObject();
  // The title takes the upper 65% of the banner and the note the lower 40%. In a height of 200 the
  // two overlap by 10 units.
  Label(Element(scene, "Title", b, {0, 0.35f}, {1, 1}, {0, 0}, {0, 0}), "RAILGUARD", 96, A::MiddleCenter,
        glm::vec4(1.0f), true);
  // The space after the last hex escape in the text matters: a digit or a letter from a to f there
  // would be read as part of the escape.
  Label(Element(scene, "Note", b, {0, 0}, {1, 0.4f}, {0, 10}, {-40, 0}),
        "Renderer demo \xE2\x80\x94 engine meshes, lights, effects and interface", 38, A::MiddleCenter,
        {0.85f, 0.9f, 1.0f, 1.0f});

  // Health and coins along the top edge.
  auto& health = Element(scene, "Health", hud, top, top, {30, -20}, {560, 90}, {0.0f, 1.0f});
  Picture(health, "Pill", panel, engine::Image::Type::Sliced);
  Picture(Element(scene, "Heart", health.gameObject(), {0, 0.5f}, {0, 0.5f}, {50, 0}, {64, 64}), "Heart",
          glm::vec4(1.0f));
  // Inside the 560 by 90 pill this leaves a track of 410 by 34. The shift of 36 puts its left edge
  // at 111, clear of the heart, which ends at 82.
  auto& track = Element(scene, "Track", health.gameObject(), {0, 0}, {1, 1}, {36, 0}, {-150, -56});
  Picture(track, "Pill", {0, 0, 0, 0.5f}, engine::Image::Type::Sliced);
  auto& healthFill = Picture(Element(scene, "Fill", track.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "",
                             {0.4f, 0.9f, 0.35f, 1.0f}, engine::Image::Type::Filled);
  healthFill.SetFillAmount(0.75f);

  auto& coins = Element(scene, "Coins", hud, topRight, topRight, {-30, -20}, {330, 90}, {1.0f, 1.0f});
  Picture(coins, "Pill", panel, engine::Image::Type::Sliced);
  Picture(Element(scene, "Icon", coins.gameObject(), {0, 0.5f}, {0, 0.5f}, {50, 0}, {72, 72}), "Coin", glm::vec4(1.0f));
  // The same kind of inset as the health track: the text area runs from 90 to 300 within 330, just
  // past the icon's edge at 86.
  Label(Element(scene, "Amount", coins.gameObject(), {0, 0}, {1, 1}, {30, 0}, {-120, 0}), "1,250", 56, A::MiddleRight,
        glm::vec4(1.0f), true);

  // A wave dial: a radial fill around a ring.
  auto& dial = Element(scene, "Wave", hud, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -540}, {120, 120});
  Picture(dial, "Circle", panel);
  auto& ring = Picture(Element(scene, "Progress", dial.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Ring",
                       {1.0f, 0.8f, 0.3f, 1.0f}, engine::Image::Type::Filled);
  ring.SetFillMethod(engine::Image::FillMethod::Radial360);
  ring.SetFillOrigin(2);
  // 0.62 of the full circle, an arc of about 223 degrees.
  ring.SetFillAmount(0.62f);
  Label(Element(scene, "Number", dial.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "3", 44, A::MiddleCenter,
        glm::vec4(1.0f), true);

  // The code-drawn icons in a strip along the bottom; the armory one is greyed out.
  const char* icons[] = {"icon_room_combat",
                         "icon_room_elite",
                         "icon_room_boss",
                         "icon_room_repair",
                         "icon_room_lucky",
                         "icon_room_mystery",
                         "icon_room_armory",
                         "Gem",
                         "Xp",
                         "Shield"};
  // The count has to match the icons array; a higher limit would read past its end.
  for (int i = 0; i < 10; ++i) {
    // Each slot takes 0.092 of the width starting at 0.04, so the tenth ends at 0.96 and both
    // margins are equal. The size of -14 leaves gaps between neighbours.
    auto& slot = Element(scene, "Slot", hud, {0.04f + 0.092f * static_cast<float>(i), 0.0f},
                         {0.04f + 0.092f * static_cast<float>(i + 1), 0.0f}, {0, 180}, {-14, 86});
    Picture(slot, "Rounded", panel, engine::Image::Type::Sliced);
    auto& icon = Picture(Element(scene, "Icon", slot.gameObject(), {0, 0}, {1, 1}, {0, 0}, {-24, -24}), icons[i],
                         glm::vec4(1.0f));
    // The slots' width follows the screen while their height is fixed, so without this the icons
    // would be stretched.
    icon.SetPreserveAspect(true);
    // Index 6 is the armory icon; reordering the list means changing this number too.
    if (i == 6) icon.SetGreyScale(1.0f);
  }

  // A pause button under the coins, and the panel it shows.
  auto& pauseRect = Element(scene, "PauseButton", hud, topRight, topRight, {-30, -130}, {100, 100}, {1.0f, 1.0f});
  auto& pauseImage = Picture(pauseRect, "Rounded", panel, engine::Image::Type::Sliced);
  // Undoes Picture's default, so that the button's image can receive presses.
  pauseImage.SetRaycastTarget(true);
  auto& button = pauseRect.gameObject().AddComponent<engine::Button>();
  Picture(Element(scene, "Icon", pauseRect.gameObject(), {0, 0}, {1, 1}, {0, 0}, {-40, -40}), "Pause", glm::vec4(1.0f));

  GameObject& pausePanel = Element(scene, "PausePanel", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
  // The panel covers the whole interface but stays transparent to presses, as does its text, so
  // the pause button beneath can still be pressed to resume.
  Picture(engine::RectTransform::Of(pausePanel), "", {0, 0, 0, 0.45f});
  // Applies to the panel's contents as a whole: the dark backing ends up at 0.45 times 0.95, about
  // 0.43.
  pausePanel.AddComponent<engine::CanvasGroup>().SetAlpha(0.95f);
  Label(Element(scene, "Text", pausePanel, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Paused", 120, A::MiddleCenter,
        glm::vec4(1.0f), true);
  // Starts hidden; the controller shows it through the reference set below.
  pausePanel.SetActive(false);

  // The controller lives on its own object and not on the panel, which is inactive while the game
  // runs and so could not listen for the pause key.
  GameObject& rules = scene.CreateObject("Demo");
  auto& controller = rules.AddComponent<DemoController>();
  controller.pausePanel = &pausePanel;
  controller.sound = &rules.AddComponent<engine::AudioSource>();
  controller.WatchButton(button);
}

}  // namespace

void DemoScene::Build(Scene& scene) {
  // The callback captures nothing and works on the scene it is given. The enemy list lives only
  // while it runs; the beams keep their own references to their targets.
  scene.Load([](Scene& s) {
    std::vector<GameObject*> enemies;
    BuildWorld(s, enemies);
    BuildTrain(s, enemies);
    BuildInterface(s);
  });
}

}  // namespace frontend
