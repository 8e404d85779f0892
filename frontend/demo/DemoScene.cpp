#include "frontend/demo/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "frontend/demo/DemoCamera.h"
#include "frontend/demo/DemoLight.h"
#include "frontend/demo/DemoMotion.h"
#include "frontend/demo/DemoParticles.h"
#include "frontend/demo/DemoShape.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::Scene;
namespace math = engine::math;

glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

GameObject& Shape(Scene& scene, const char* name, PrimitiveKind kind, glm::vec4 color, glm::vec3 position,
                  glm::vec3 scale = glm::vec3(1.0f), engine::Transform* parent = nullptr) {
  GameObject& go = scene.CreateObject(name, parent);
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalScale(scale);
  go.AddComponent<DemoShape>(kind, color);
  return go;
}

void BuildTrain(Scene& scene) {
  GameObject& train = scene.CreateObject("Train");
  train.transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto* root = &train.transform();

  // Locomotive with a chimney that smokes, then two wagons carrying traps.
  Shape(scene, "Locomotive", PrimitiveKind::Cube, Rgb(200, 60, 50), {0, 1.1f, 4.2f}, {1.8f, 1.6f, 3.4f}, root);
  Shape(scene, "Cabin", PrimitiveKind::Cube, Rgb(230, 210, 190), {0, 2.3f, 3.3f}, {1.6f, 1.0f, 1.2f}, root);
  GameObject& chimney = Shape(scene, "Chimney", PrimitiveKind::Cylinder, Rgb(60, 60, 66), {0, 2.4f, 5.2f},
                              {0.5f, 0.6f, 0.5f}, root);
  auto& smoke = scene.CreateObject("Smoke", &chimney.transform()).AddComponent<DemoParticles>();
  smoke.transform().SetLocalPosition({0, 1.2f, 0});
  smoke.rate = 14.0f;
  smoke.life = 2.2f;
  smoke.velocity = {0.2f, 1.8f, -0.8f};
  smoke.spread = 0.35f;
  smoke.startSize = 0.4f;
  smoke.endSize = 1.6f;
  smoke.startColor = {0.55f, 0.55f, 0.6f, 0.8f};
  smoke.endColor = {0.8f, 0.8f, 0.85f, 0.0f};

  for (int w = 0; w < 2; ++w) {
    const float z = 0.2f - 4.0f * static_cast<float>(w);
    Shape(scene, "Wagon", PrimitiveKind::Cube, Rgb(60, 110, 190), {0, 0.8f, z}, {1.8f, 1.0f, 3.4f}, root);
    GameObject& trap = Shape(scene, "Trap", PrimitiveKind::Cylinder, Rgb(120, 125, 135), {0, 1.6f, z - 0.8f},
                             {0.7f, 0.3f, 0.7f}, root);
    GameObject& barrel = Shape(scene, "Barrel", PrimitiveKind::Capsule, Rgb(250, 190, 60), {0, 0.3f, 0.6f},
                               {0.25f, 0.5f, 0.25f}, &trap.transform());
    barrel.transform().SetLocalRotation(math::Euler(90, 0, 0));
    trap.AddComponent<DemoMotion>().spin = {0, 45.0f + 30.0f * static_cast<float>(w), 0};
    for (float x : {-0.7f, 0.7f}) {
      for (float dz : {-1.1f, 1.1f}) {
        GameObject& wheel = Shape(scene, "Wheel", PrimitiveKind::Cylinder, Rgb(40, 40, 44), {x * 1.05f, 0.35f, z + dz},
                                  {0.6f, 0.08f, 0.6f}, root);
        wheel.transform().SetLocalRotation(math::Euler(0, 0, 90));
      }
    }
  }

  // The character on the first wagon, steered by the joystick.
  GameObject& player = Shape(scene, DemoScene::kPlayerName, PrimitiveKind::Capsule, Rgb(255, 214, 70), {0, 1.85f, 0.9f},
                             {0.5f, 0.5f, 0.5f}, root);
  auto& walk = player.AddComponent<DemoMotion>();
  walk.steered = true;
  walk.steerSpeed = 3.0f;
  walk.steerLimit = 1.2f;
  Shape(scene, "Visor", PrimitiveKind::Cube, Rgb(40, 40, 60), {0, 0.5f, 0.45f}, {0.7f, 0.25f, 0.2f},
        &player.transform());
  auto& shape = *player.GetComponent<DemoShape>();
  shape.showHealthBar = true;
  shape.barHeight = 1.0f;

  // A shield bubble over the locomotive.
  GameObject& shield = Shape(scene, "Shield", PrimitiveKind::Sphere, Rgb(90, 200, 255, 0.28f), {0, 1.4f, 4.2f},
                             {3.2f, 3.2f, 4.6f}, root);
  shield.GetComponent<DemoShape>()->emission = glm::vec3(0.05f, 0.2f, 0.3f);
}

void BuildWorld(Scene& scene) {
  Shape(scene, "Ground", PrimitiveKind::Plane, Rgb(118, 150, 92), {0, 0, 0}, {8, 1, 8});
  // Rails and sleepers: many copies of two meshes.
  for (float x : {-0.75f, 0.75f}) {
    Shape(scene, "Rail", PrimitiveKind::Cube, Rgb(150, 150, 160), {x, 0.08f, 0}, {0.12f, 0.12f, 80.0f});
  }
  for (int i = -40; i <= 40; ++i) {
    Shape(scene, "Sleeper", PrimitiveKind::Cube, Rgb(110, 80, 55), {0, 0.03f, static_cast<float>(i)},
          {2.2f, 0.06f, 0.35f});
  }
  // Rocks and trees along the line.
  engine::Random& random = scene.cosmeticRandom();
  for (int i = 0; i < 40; ++i) {
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    const glm::vec3 p{side * random.Range(4.0f, 22.0f), 0.0f, random.Range(-30.0f, 30.0f)};
    if (i % 3 == 0) {
      const float s = random.Range(0.6f, 1.6f);
      Shape(scene, "Rock", PrimitiveKind::Sphere, Rgb(130, 128, 120), p + glm::vec3(0, 0.2f * s, 0), {s * 1.3f, s * 0.8f, s});
    } else {
      const float h = random.Range(1.5f, 3.0f);
      Shape(scene, "Trunk", PrimitiveKind::Cylinder, Rgb(100, 70, 45), p + glm::vec3(0, 0.5f * h, 0), {0.3f, 0.5f * h, 0.3f});
      Shape(scene, "Leaves", PrimitiveKind::Sphere, Rgb(60, 130, 70), p + glm::vec3(0, h + 0.6f, 0), {1.8f, 1.6f, 1.8f});
    }
  }

  // Enemies circling the train, each with a health bar.
  for (int i = 0; i < 6; ++i) {
    const bool big = i % 3 == 0;
    GameObject& enemy = Shape(scene, "Enemy", big ? PrimitiveKind::Capsule : PrimitiveKind::Sphere,
                              big ? Rgb(150, 60, 200) : Rgb(210, 70, 140), {0, big ? 1.0f : 0.6f, 0},
                              big ? glm::vec3(0.9f) : glm::vec3(1.1f));
    auto& motion = enemy.AddComponent<DemoMotion>();
    motion.orbitCenter = {0, 0, 0};
    motion.orbitRadius = 5.5f + static_cast<float>(i % 2) * 1.5f;
    motion.orbitSpeed = 0.35f + 0.05f * static_cast<float>(i);
    motion.orbitPhase = 1.05f * static_cast<float>(i);
    motion.bobHeight = big ? 0.0f : 0.15f;
    motion.bobSpeed = 5.0f;
    auto& shape = *enemy.GetComponent<DemoShape>();
    shape.showHealthBar = true;
    shape.barHeight = big ? 1.5f : 1.0f;
    if (big) shape.label = "Elite";
  }

  // A lamp post with a glowing bulb and a point light.
  Shape(scene, "Post", PrimitiveKind::Cylinder, Rgb(70, 70, 80), {-3.0f, 1.5f, 6.0f}, {0.15f, 1.5f, 0.15f});
  GameObject& bulb = Shape(scene, "Bulb", PrimitiveKind::Sphere, Rgb(255, 200, 120), {-3.0f, 3.2f, 6.0f}, glm::vec3(0.5f));
  bulb.GetComponent<DemoShape>()->emission = {1.0f, 0.7f, 0.3f};
  bulb.AddComponent<DemoLight>(false, glm::vec3(1.0f, 0.65f, 0.3f), 2.0f, 8.0f);
  auto& sparks = bulb.AddComponent<DemoParticles>();
  sparks.rate = 10.0f;
  sparks.life = 0.8f;
  sparks.velocity = {0, 0.6f, 0};
  sparks.spread = 1.2f;
  sparks.startSize = 0.18f;
  sparks.endSize = 0.05f;
  sparks.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
  sparks.endColor = {1.0f, 0.4f, 0.1f, 0.0f};

  // A spinning crate.
  GameObject& crate = Shape(scene, "Crate", PrimitiveKind::Cube, Rgb(190, 140, 80), {3.2f, 0.9f, 2.0f}, glm::vec3(0.9f));
  auto& spin = crate.AddComponent<DemoMotion>();
  spin.spin = {20, 50, 0};
  spin.bobHeight = 0.25f;
  spin.bobSpeed = 2.0f;

  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetRotation(math::Euler(50.0f, -30.0f, 0.0f));
  sun.AddComponent<DemoLight>(true, glm::vec3(1.0f, 0.96f, 0.88f), 1.0f);

  // A portrait view from behind and above the train.
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.transform().SetPosition({7.0f, 13.0f, -11.0f});
  camera.transform().LookAt({0.0f, 0.5f, 2.0f});
  camera.AddComponent<DemoCamera>();
}

}  // namespace

void DemoScene::Build(Scene& scene) {
  scene.Load([](Scene& s) {
    BuildWorld(s);
    BuildTrain(s);
  });
}

void DemoScene::Steer(Scene& scene, glm::vec2 axis) {
  if (GameObject* player = scene.Find(kPlayerName)) {
    if (auto* motion = player->GetComponent<DemoMotion>()) motion->steering = axis;
  }
}

void DemoScene::DrawOverlay(UiPainter& painter, const SpriteAtlas& sprites, glm::vec2 canvas, bool paused,
                            double gameTime) {
  const glm::vec4 white{1.0f};
  const glm::vec4 panel{0.08f, 0.1f, 0.16f, 0.72f};
  TextStyle title;
  title.size = 96.0f;
  title.alignH = TextAlignH::Center;
  title.alignV = TextAlignV::Middle;
  title.wrap = false;

  // Title banner.
  const UiRect banner{{40.0f, canvas.y - 330.0f}, {canvas.x - 40.0f, canvas.y - 130.0f}};
  painter.SlicedImage(banner, sprites.FindOrWhite("Rounded"), panel);
  painter.Text({{banner.min.x, banner.min.y + 70.0f}, banner.max}, "RAILGUARD", title, white);
  TextStyle note = title;
  note.size = 38.0f;
  note.wrap = true;
  painter.Text({banner.min + glm::vec2(20.0f, 10.0f), {banner.max.x - 20.0f, banner.min.y + 80.0f}},
               "Renderer demo \xE2\x80\x94 the game scene is not in this build yet", note, {0.85f, 0.9f, 1.0f, 1.0f});

  // Coin counter and a health bar along the top edge.
  const UiRect coinPanel{{canvas.x - 360.0f, canvas.y - 110.0f}, {canvas.x - 30.0f, canvas.y - 20.0f}};
  painter.SlicedImage(coinPanel, sprites.FindOrWhite("Pill"), panel, 1.4f);
  painter.Image(UiRect::FromCenter({coinPanel.min.x + 50.0f, coinPanel.Center().y}, {72, 72}), sprites.FindOrWhite("Coin"), white);
  TextStyle counter = title;
  counter.size = 56.0f;
  counter.alignH = TextAlignH::Right;
  painter.Text({{coinPanel.min.x + 90.0f, coinPanel.min.y}, {coinPanel.max.x - 30.0f, coinPanel.max.y}}, "1,250", counter, white);

  const UiRect healthPanel{{30.0f, canvas.y - 110.0f}, {canvas.x - 390.0f, canvas.y - 20.0f}};
  painter.SlicedImage(healthPanel, sprites.FindOrWhite("Pill"), panel, 1.4f);
  painter.Image(UiRect::FromCenter({healthPanel.min.x + 50.0f, healthPanel.Center().y}, {64, 64}), sprites.FindOrWhite("Heart"), white);
  const UiRect bar{{healthPanel.min.x + 95.0f, healthPanel.min.y + 28.0f}, {healthPanel.max.x - 28.0f, healthPanel.max.y - 28.0f}};
  painter.SlicedImage(bar, sprites.FindOrWhite("Pill"), {0.0f, 0.0f, 0.0f, 0.5f}, 0.5f);
  FillSettings fill;
  fill.amount = 0.7f + 0.2f * static_cast<float>(std::sin(gameTime));
  painter.FilledImage(bar, sprites.White(), {0.4f, 0.9f, 0.35f, 1.0f}, fill);

  // A wave dial: a radial fill around a ring.
  const UiRect dial = UiRect::FromCenter({canvas.x * 0.5f, canvas.y - 430.0f}, {120, 120});
  painter.Image(dial, sprites.FindOrWhite("Circle"), panel);
  FillSettings radial;
  radial.method = FillMethod::Radial360;
  radial.origin = 2;
  radial.amount = static_cast<float>(std::fmod(gameTime * 0.1, 1.0));
  painter.FilledImage(dial, sprites.FindOrWhite("Ring"), {1.0f, 0.8f, 0.3f, 1.0f}, radial);
  TextStyle wave = title;
  wave.size = 44.0f;
  painter.Text(dial, "3", wave, white);

  // Icon strip: the code-drawn room and resource icons.
  const char* icons[] = {"RoomCombat", "RoomElite", "Skull", "RoomRepair", "RoomLucky", "RoomMystery", "RoomArmory", "Gem", "Xp", "Shield"};
  const float step = (canvas.x - 80.0f) / 10.0f;
  for (int i = 0; i < 10; ++i) {
    const glm::vec2 c{40.0f + step * (static_cast<float>(i) + 0.5f), 180.0f};
    painter.Image(UiRect::FromCenter(c, {step - 14.0f, step - 14.0f}), sprites.FindOrWhite("Rounded"), panel);
    painter.Image(UiRect::FromCenter(c, {step - 40.0f, step - 40.0f}), sprites.FindOrWhite(icons[i]), white);
  }

  if (paused) {
    painter.Rect({{0, 0}, canvas}, {0, 0, 0, 0.45f});
    TextStyle big = title;
    big.size = 120.0f;
    painter.Text({{0, 0}, canvas}, "Paused", big, white);
  }
}

}  // namespace frontend
