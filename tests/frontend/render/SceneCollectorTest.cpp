/*
 * Builds small scenes from engine components and checks the RenderFrame that SceneCollector makes
 * of them. Tests add objects through the fixture's helpers or directly, call Collect, then read
 * the frame's lists and settings. A camera has to be in the scene before Collect for meshes to
 * appear at all. What the frame does with its input, such as culling and sorting, is left to its
 * own tests; here the matter is which components are read and how their values carry over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/SceneCollector.h"

namespace {

using engine::GameObject;
using engine::PrimitiveMesh;
using frontend::RenderFrame;
using frontend::SceneCollector;

// Width over height is 0.5625, so the projection's x scale must be 960 / 540 ≈ 1.78 times its y
// scale, which the camera test checks.
constexpr glm::ivec2 kSize{540, 960};

// GoogleTest makes a new fixture object for each test, so the scene, collector and frame start
// fresh and nothing carries over between tests.
class SceneCollectorTest : public testing::Test {
 protected:
  // The default place, ten units back on Z, has the objects the tests put near the origin in view.
  // The tag decides whether this is the main camera.
  GameObject& Camera(const char* tag = "MainCamera", glm::vec3 at = {0, 0, -10}) {
    GameObject& go = scene.CreateObject("Camera");
    go.SetTag(tag);
    go.transform().SetPosition(at);
    go.AddComponent<engine::Camera>();
    return go;
  }
  // A null material is handed on as it is, which is how the tests get a mesh without a material.
  // The renderer is returned so a caller can switch it or its object off.
  engine::MeshRenderer& Mesh(PrimitiveMesh mesh, glm::vec3 at, std::shared_ptr<engine::Material> material = nullptr) {
    GameObject& go = scene.CreateObject("Mesh");
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<engine::MeshRenderer>(mesh);
    r.SetSharedMaterial(std::move(material));
    return r;
  }
  // May be called again on the same frame after the scene changes; the camera test relies on the
  // second call replacing the first result.
  void Collect() { collector.Collect(scene, kSize, frame); }

  engine::Scene scene;
  SceneCollector collector;
  RenderFrame frame;
};

TEST_F(SceneCollectorTest, MeshesTakeTheirMaterialsLookAndSwitchedOffOnesStayHidden) {
  Camera();
  auto glass = std::make_shared<engine::Material>("Glass");
  glass->SetBaseColor({0.2f, 0.6f, 1.0f, 0.4f});
  glass->SetSurface(engine::SurfaceType::Transparent);
  auto lamp = std::make_shared<engine::Material>("Lamp");
  lamp->SetBaseColor({1, 1, 0, 1});
  lamp->SetEmissionColor({1, 0.5f, 0, 1});
  lamp->SetEmissionEnabled(true);
  auto dull = std::make_shared<engine::Material>("Dull");
  dull->SetEmissionColor({1, 1, 1, 1});  // set but switched off: no glow

  Mesh(PrimitiveMesh::Sphere, {0, 0, 0}, glass);
  // The lamp must be created before the dull cube: both land in the cube list in creation order
  // and are read below as [0] and [1].
  Mesh(PrimitiveMesh::Cube, {1, 0, 0}, lamp);
  Mesh(PrimitiveMesh::Cube, {-1, 0, 0}, dull);
  Mesh(PrimitiveMesh::Capsule, {0, 1, 0});  // no material
  // Two ways of being hidden are covered: here the component is disabled, on the next line its
  // whole object is inactive.
  Mesh(PrimitiveMesh::Cylinder, {0, -1, 0}).SetEnabled(false);
  Mesh(PrimitiveMesh::Quad, {0, 2, 0}).gameObject().SetActive(false);
  Collect();

  ASSERT_EQ(frame.Transparent().size(), 1u);
  EXPECT_EQ(frame.Transparent()[0].kind, PrimitiveMesh::Sphere);
  EXPECT_EQ(frame.Transparent()[0].instance.color, glm::vec4(0.2f, 0.6f, 1.0f, 0.4f));
  ASSERT_EQ(frame.Opaque(PrimitiveMesh::Cube).size(), 2u);
  // The lamp's emission alpha of 1 does not come through as w. That slot marks shadow casters, and
  // this scene has no sun, so it stays 0.
  EXPECT_EQ(frame.Opaque(PrimitiveMesh::Cube)[0].emission, glm::vec4(1, 0.5f, 0, 0));
  EXPECT_EQ(frame.Opaque(PrimitiveMesh::Cube)[1].emission, glm::vec4(0));
  ASSERT_EQ(frame.Opaque(PrimitiveMesh::Capsule).size(), 1u);
  EXPECT_LT(frame.Opaque(PrimitiveMesh::Capsule)[0].color.r, 1.0f) << "a plain grey without a material";
  EXPECT_TRUE(frame.Opaque(PrimitiveMesh::Cylinder).empty());
  EXPECT_TRUE(frame.Opaque(PrimitiveMesh::Quad).empty());
}

TEST_F(SceneCollectorTest, TheMainCameraIsTheViewAndTheDrawableSetsItsShape) {
  // The untagged camera is created first, so picking the first camera found would fail the check
  // on the main one.
  Camera("Untagged", {0, 0, -50});
  GameObject& main = Camera("MainCamera", {0, 3, -10});
  Collect();
  EXPECT_EQ(frame.camera.position, main.transform().Position());
  // Portrait: a vertical field wider in clip units than the horizontal one.
  EXPECT_NEAR(frame.camera.projection[0][0] / frame.camera.projection[1][1], 960.0f / 540.0f, 1e-4f);

  // Without a main camera, the first camera that is on.
  main.SetActive(false);
  // With the main camera's object inactive, the same frame must now take the position of the
  // untagged camera.
  Collect();
  EXPECT_EQ(frame.camera.position, glm::vec3(0, 0, -50));
}

TEST_F(SceneCollectorTest, LightsParticlesTrailsAndLinesAreRead) {
  Camera();
  GameObject& sun = scene.CreateObject("Sun");
  auto& s = sun.AddComponent<engine::Light>();
  s.type = engine::LightType::Directional;
  s.intensity = 0.8f;
  auto& bulb = scene.CreateObject("Bulb").AddComponent<engine::Light>();
  bulb.type = engine::LightType::Point;
  bulb.range = 4.0f;
  // A disabled light must add neither a second point light nor a brighter sun.
  scene.CreateObject("Off").AddComponent<engine::Light>().SetEnabled(false);

  auto& sparks = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
  // Automatic play is off, so the five particles emitted by hand are the ones counted below.
  sparks.playOnAwake = false;
  sparks.startLifetime = 2.0f;
  sparks.Emit(5);

  GameObject& runner = scene.CreateObject("Runner");
  auto& trail = runner.AddComponent<engine::TrailRenderer>();
  // With no minimum distance, Record keeps a point for each of the four calls, at x = 0, 1, 2 and
  // 3.
  trail.minVertexDistance = 0.0f;
  for (int i = 0; i < 4; ++i) {
    runner.transform().SetPosition({static_cast<float>(i), 0, 0});
    trail.Record(static_cast<double>(i) * 0.1);
  }
  // The object moves on without a Record call, so its current position differs from the last
  // stored point and adds a fourth segment, from x = 3 to x = 5.
  runner.transform().SetPosition({5, 0, 0});

  auto& line = scene.CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetPositions({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
  // Closing the loop joins the third point back to the first, giving three segments instead of
  // two. With the trail's four that is 7 segments of 6 vertices, 42 in all.
  line.loop = true;
  Collect();

  EXPECT_FLOAT_EQ(frame.sun.intensity, 0.8f);
  ASSERT_EQ(frame.pointLights.size(), 1u);
  EXPECT_FLOAT_EQ(frame.pointLights[0].range, 4.0f);
  EXPECT_EQ(frame.Billboards().size(), 5u);
  // Trail: four recorded points plus the head, four segments; line: three points looped, three.
  EXPECT_EQ(frame.Ribbons().size(), (4u + 3u) * 6u);
}

TEST_F(SceneCollectorTest, WithoutACameraOnlyTheSkyShows) {
  // The cube stands where the other tests' camera would see it, so the missing camera is what
  // keeps it out.
  Mesh(PrimitiveMesh::Cube, {0, 0, 0});
  Collect();
  EXPECT_EQ(frame.MeshCount(), 0u);
}

TEST_F(SceneCollectorTest, TheScenesRenderSettingsOutlinesAndParticleStylesReachTheFrame) {
  Camera();
  GameObject& sun = scene.CreateObject("Sun");
  // The shadow checks below need this light: without a sun the frame switches its shadow map off.
  sun.AddComponent<engine::Light>().type = engine::LightType::Directional;
  // Held by reference, so the changes below reach the settings that Collect reads from this scene.
  engine::RenderSettings& settings = engine::RenderSettings::For(scene);
  settings.fogColor = {0.9f, 0.6f, 0.4f};
  settings.rimStrength = 0.4f;
  settings.shadows.strength = 0.3f;
  settings.shadows.resolution = 512;
  settings.outline.width = 2.5f;

  auto skin = std::make_shared<engine::Material>("Skin");
  // The keyword on the material is what asks for an outline; the cube has no material and so gets
  // none.
  skin->EnableKeyword(engine::RenderSettings::kOutlineKeyword);
  Mesh(PrimitiveMesh::Capsule, {0, 0, 0}, skin);
  Mesh(PrimitiveMesh::Cube, {1, 0, 0});

  auto& sparks = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  sparks.shape = engine::ParticleSystem::Shape::Point;
  sparks.startSpeed = 10.0f;
  sparks.startSize = 0.2f;
  sparks.startLifetime = 1.0f;
  // Stretched particles get an axis along their motion: speed 10 times lengthScale 0.05 gives a
  // length of 0.5. The smoke keeps the default mode, and its axis stays zero.
  sparks.renderMode = engine::ParticleSystem::RenderMode::Stretched;
  sparks.lengthScale = 0.05f;
  // Additive particles go to Glows and the others to Billboards, which is why the counts below are
  // 3 and 2.
  sparks.additive = true;
  // Size shrinks towards 0 over the lifetime, so after 0.5 s of 1 s the start size of 0.2 has
  // become 0.1.
  sparks.sizeOverLifetime = 0.0f;
  // Without this, Simulate could emit particles of its own and upset the count of three.
  sparks.rateOverTime = 0.0f;
  sparks.Emit(3);
  sparks.Simulate(0.5f);  // half their life: half their size
  auto& smoke = scene.CreateObject("Smoke").AddComponent<engine::ParticleSystem>();
  smoke.playOnAwake = false;
  smoke.startLifetime = 1.0f;
  smoke.Emit(2);
  Collect();

  EXPECT_EQ(frame.environment.fogColor, settings.fogColor);
  EXPECT_FLOAT_EQ(frame.environment.rimStrength, 0.4f);
  EXPECT_FLOAT_EQ(frame.environment.outlineWidth, 2.5f);
  EXPECT_TRUE(frame.shadow.enabled);
  EXPECT_FLOAT_EQ(frame.shadow.strength, 0.3f);
  EXPECT_EQ(frame.shadow.resolution, 512);
  EXPECT_EQ(frame.Outlined(PrimitiveMesh::Capsule).size(), 1u);
  EXPECT_TRUE(frame.Outlined(PrimitiveMesh::Cube).empty());
  ASSERT_EQ(frame.Glows().size(), 3u);
  ASSERT_EQ(frame.Billboards().size(), 2u);
  for (const frontend::Billboard& b : frame.Glows()) {
    // A streak as long as 0.05 s of its travel at 10 units a second, along the motion.
    EXPECT_NEAR(glm::length(b.axis), 0.5f, 1e-4f);
    EXPECT_NEAR(b.size, 0.1f, 1e-5f);
  }
  EXPECT_EQ(frame.Billboards()[0].axis, glm::vec3(0.0f));
}

}  // namespace
