/*
 * Covers what a front end reads when drawing a scene: the per-scene registry of renderers, lights
 * and cameras, and the bounds, line points and trail points they supply. Components enter the
 * registry when they wake and leave it when they are destroyed, with no call from the test. Bounds
 * and lines are worked out from the current transform on request, whereas a trail builds up its
 * points frame by frame and so needs the scene to step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

using engine::Bounds;
using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::RenderSystem;
using engine::Scene;

namespace {
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(RenderRegistryTest, ListsWhatWokeAndDropsWhatWasDestroyed) {
  Scene scene;
  RenderSystem& render = RenderSystem::For(scene);
  engine::GameObject& a = scene.CreateObject("a");
  a.AddComponent<MeshRenderer>();
  a.AddComponent<engine::Light>();
  engine::GameObject& b = scene.CreateObject("b");
  MeshRenderer& second = b.AddComponent<MeshRenderer>(PrimitiveMesh::Sphere);

  // An object built switched off (a pooled one) wakes, and registers, when switched on.
  engine::GameObject* pooled = nullptr;
  {
    // Waking is held back while the scope is open, so the object can be switched off before its
    // component is added. The scope has to close before the lists are checked.
    Scene::ConstructionScope scope(scene);
    pooled = &scene.CreateObject("pooled");
    pooled->SetActive(false);
    pooled->AddComponent<engine::LineRenderer>();
  }
  EXPECT_EQ(render.MeshRenderers().size(), 2u);
  EXPECT_EQ(render.Lights().size(), 1u);
  EXPECT_TRUE(render.Lines().empty());
  pooled->SetActive(true);
  EXPECT_EQ(render.Lines().size(), 1u);

  // Destruction is deferred, so the registry is checked only after the step that carries it out.
  scene.Destroy(a);
  scene.Step();
  ASSERT_EQ(render.MeshRenderers().size(), 1u);
  EXPECT_EQ(render.MeshRenderers()[0], &second);
  EXPECT_TRUE(render.Lights().empty());

  // A disabled renderer stays listed; the front end skips it.
  second.SetEnabled(false);
  EXPECT_EQ(render.MeshRenderers().size(), 1u);
  EXPECT_FALSE(render.MeshRenderers()[0]->IsActiveAndEnabled());
}

TEST(RenderRegistryTest, MainCameraIsTheFirstSwitchedOnTaggedOne) {
  Scene scene;
  RenderSystem& render = RenderSystem::For(scene);
  scene.CreateObject("ui").AddComponent<engine::Camera>();
  // A camera without the tag is not used as a substitute, even when it is the only one in the
  // scene.
  EXPECT_EQ(render.MainCamera(), nullptr);
  engine::GameObject& main = scene.CreateObject("main");
  main.SetTag("MainCamera");
  engine::Camera& cam = main.AddComponent<engine::Camera>();
  EXPECT_EQ(render.MainCamera(), &cam);
  cam.SetEnabled(false);
  // A disabled camera is passed over. The lookup gives null, so callers must be ready to have no
  // main camera.
  EXPECT_EQ(render.MainCamera(), nullptr);
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransform) {
  Scene scene;
  engine::GameObject& go = scene.CreateObject();
  MeshRenderer& r = go.AddComponent<MeshRenderer>(PrimitiveMesh::Cube);
  go.transform().SetPosition(glm::vec3(10, 0, 0));
  go.transform().SetLocalScale(glm::vec3(2.0f, 1.0f, 1.0f));
  go.transform().SetRotation(engine::math::Euler(0, 45, 0));
  const Bounds b = r.WorldBounds();
  ExpectVec(b.center, glm::vec3(10, 0, 0));
  // A 2 × 1 footprint turned 45°: half-width (2 + 1) / 2 × cos 45°.
  const float half = 1.5f * std::sqrt(0.5f);
  // Extents are half sizes: 1.5 × 0.7071 is about 1.06 along X and Z. Turning about Y leaves the
  // height alone, at half of 1.
  ExpectVec(b.extents, glm::vec3(half, 0.5f, half));

  r.SetMesh(PrimitiveMesh::Capsule);
  go.transform().SetRotation(engine::math::kIdentity);
  go.transform().SetLocalScale(glm::vec3(1.0f));
  ExpectVec(r.WorldBounds().Size(), glm::vec3(1, 2, 1));
  r.SetMesh(PrimitiveMesh::Plane);
  ExpectVec(r.WorldBounds().Size(), glm::vec3(10, 0, 10));
  // Bounds set by hand replace those of the mesh. The centre moves to (10, 1, 0) and a size of 2
  // reaches 1 each way, so the minimum is (9, 0, -1).
  r.SetLocalBounds(Bounds(glm::vec3(0, 1, 0), glm::vec3(2.0f)));
  ExpectVec(r.WorldBounds().Min(), glm::vec3(9, 0, -1));
  EXPECT_EQ(engine::PrimitiveMeshFromName("Cylinder"), PrimitiveMesh::Cylinder);
  // An unknown name gives an empty optional, not some default mesh.
  EXPECT_FALSE(engine::PrimitiveMeshFromName("Teapot").has_value());
}

TEST(BoundsTest, ContainsIntersectsAndGrows) {
  // The second argument is the full size, so this box runs from -1 to 1 on each axis and its faces
  // count as inside.
  Bounds b(glm::vec3(0.0f), glm::vec3(2.0f));
  EXPECT_TRUE(b.Contains(glm::vec3(1, 1, 1)));
  EXPECT_FALSE(b.Contains(glm::vec3(1.01f, 0, 0)));
  EXPECT_TRUE(b.Intersects(Bounds(glm::vec3(2, 0, 0), glm::vec3(2.0f))));  // touching
  EXPECT_FALSE(b.Intersects(Bounds(glm::vec3(2.1f, 0, 0), glm::vec3(2.0f))));
  // Only the side facing the point moves: the maximum X goes from 1 to 5, and the minimum stays.
  b.Encapsulate(glm::vec3(5, 0, 0));
  ExpectVec(b.Min(), glm::vec3(-1, -1, -1));
  ExpectVec(b.Max(), glm::vec3(5, 1, 1));
  // Corner order is fixed at both ends: the first is the minimum and the last the maximum.
  EXPECT_EQ(b.Corners()[0], b.Min());
  EXPECT_EQ(b.Corners()[7], b.Max());
}

TEST(LineRendererTest, PositionsInWorldOrLocalSpace) {
  Scene scene;
  engine::GameObject& go = scene.CreateObject();
  go.transform().SetPosition(glm::vec3(0, 0, 5));
  auto& line = go.AddComponent<engine::LineRenderer>();
  line.SetPositions({glm::vec3(0.0f), glm::vec3(1, 0, 0)});
  line.startWidth = 0.2f;
  line.endWidth = 0.0f;
  // World space is the default here: the object's own position at z = 5 is ignored until the flag
  // is turned off.
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(1, 0, 0));
  line.useWorldSpace = false;
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(1, 0, 5));
  // Index 2 is one past the end of two points. Setting it is refused and does not lengthen the
  // line; only SetPositionCount does that, filling new points with zero.
  EXPECT_FALSE(line.SetPosition(2, glm::vec3(1.0f)));
  EXPECT_FALSE(line.SetPositionCount(-1));
  EXPECT_TRUE(line.SetPositionCount(3));
  EXPECT_EQ(line.GetPosition(2), glm::vec3(0.0f));
  EXPECT_EQ(line.GetPosition(-4), glm::vec3(0.0f));
  // Halfway between a start of 0.2 and an end of 0.
  EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.1f);
}

TEST(TrailRendererTest, RecordsMotionAndForgetsOldPoints) {
  Scene scene;
  engine::GameObject& go = scene.CreateObject();
  auto& trail = go.AddComponent<engine::TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  // The first step lays a point even though nothing has moved.
  scene.Step();
  EXPECT_EQ(trail.Points().size(), 1u);
  scene.Run(5);  // standing still: nothing new
  EXPECT_EQ(trail.Points().size(), 1u);
  for (int i = 1; i <= 10; ++i) {
    go.transform().SetPosition(glm::vec3(0.06f * static_cast<float>(i), 0, 0));  // 0.06 a frame
    scene.Step();
  }
  // One frame's 0.06 is under the minimum of 0.1, but two make 0.12. Frames 2, 4, 6, 8 and 10 each
  // add a point to the first one, and the ten frames are too short for any to expire.
  EXPECT_EQ(trail.Points().size(), 6u);  // every other frame is far enough
  ExpectVec(trail.Points().back().position, glm::vec3(0.6f, 0, 0));
  scene.RunFor(0.6);
  EXPECT_EQ(trail.Points().size(), 1u);  // the old ones aged out; a fresh point where it stands
  trail.emitting = false;
  // With emission off no fresh point replaces the last one, so it expires too and the trail runs
  // empty.
  scene.RunFor(0.6);
  EXPECT_TRUE(trail.Points().empty());
  trail.emitting = true;
  scene.Step();
  trail.Clear();
  EXPECT_TRUE(trail.Points().empty());
  EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 0.5f);
}
