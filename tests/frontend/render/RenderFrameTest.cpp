/*
 * Fills RenderFrame by hand, without a scene, and checks what it sorts, drops, caps and builds for
 * drawing. The order of calls matters: Clear first, then the camera, sun and shadow settings, then
 * CullToCamera and FitShadows, and only then the meshes, which are judged against the view as they
 * are added. Finish comes last and orders the blended meshes. The shadow and outline tests share
 * GameView, which returns a frame already prepared up to the point where meshes go in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frontend/render/RenderFrame.h"

namespace {

using engine::PrimitiveMesh;
using frontend::FrameLight;
using frontend::RenderFrame;

// The translation sits in the matrix's fourth column, which is why the outline test can read a
// mesh's position back from model[3].
glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

TEST(RenderFrame, OpaqueMeshesGroupByPrimitiveAndBlendedOnesSortFarthestFirst) {
  RenderFrame frame;
  // CullToCamera is not called in this test, so all six meshes are kept wherever they stand.
  frame.Clear();
  frame.camera.position = {0, 0, 0};
  frame.camera.forward = {0, 0, 1};
  frame.AddMesh(PrimitiveMesh::Cube, At({0, 0, 1}), glm::vec4(1), glm::vec3(0), false);
  frame.AddMesh(PrimitiveMesh::Sphere, At({0, 0, 2}), glm::vec4(1), glm::vec3(0), false);
  frame.AddMesh(PrimitiveMesh::Cube, At({0, 0, 3}), glm::vec4(1), glm::vec3(0), false);
  frame.AddMesh(PrimitiveMesh::Sphere, At({0, 0, 5}), glm::vec4(1, 1, 1, 0.5f), glm::vec3(0), true);
  frame.AddMesh(PrimitiveMesh::Cube, At({0, 0, 20}), glm::vec4(1, 1, 1, 0.5f), glm::vec3(0), true);
  // Depth is measured along the camera's forward direction, not as straight distance: this sphere
  // is about 10.44 away but its depth is 10.
  frame.AddMesh(PrimitiveMesh::Sphere, At({3, 0, 10}), glm::vec4(1, 1, 1, 0.5f), glm::vec3(0), true);
  // The blended meshes went in at depths 5, 20 and 10; Finish puts them in the order 20, 10, 5, so
  // that nearer ones blend over farther ones.
  frame.Finish();

  EXPECT_EQ(frame.Opaque(PrimitiveMesh::Cube).size(), 2u);
  EXPECT_EQ(frame.Opaque(PrimitiveMesh::Sphere).size(), 1u);
  ASSERT_EQ(frame.Transparent().size(), 3u);
  EXPECT_FLOAT_EQ(frame.Transparent()[0].depth, 20.0f);
  EXPECT_FLOAT_EQ(frame.Transparent()[1].depth, 10.0f);
  EXPECT_FLOAT_EQ(frame.Transparent()[2].depth, 5.0f);
  // The count takes in both kinds of list: 2 cubes and 1 sphere opaque, plus 3 blended.
  EXPECT_EQ(frame.MeshCount(), 6u);

  frame.Clear();
  EXPECT_EQ(frame.MeshCount(), 0u);
}

TEST(RenderFrame, TheBrightestDirectionalLightIsTheSunAndPointLightsAreCapped) {
  RenderFrame frame;
  frame.Clear();
  FrameLight dim;
  dim.intensity = 0.3f;
  FrameLight bright;
  bright.intensity = 1.2f;
  bright.color = {1, 0, 0};
  frame.AddLight(dim);
  frame.AddLight(bright);
  // A dim light comes both before and after the bright one, so neither taking the first light nor
  // taking the last would pass. These lights leave `directional` at its default, which makes them
  // candidates for the sun.
  frame.AddLight(dim);
  EXPECT_FLOAT_EQ(frame.sun.intensity, 1.2f);
  EXPECT_EQ(frame.sun.color, glm::vec3(1, 0, 0));

  FrameLight point;
  point.directional = false;
  // Three more than the cap are offered; the surplus is dropped and the list stays at
  // kMaxPointLights.
  for (int i = 0; i < RenderFrame::kMaxPointLights + 3; ++i) frame.AddLight(point);
  EXPECT_EQ(frame.pointLights.size(), static_cast<std::size_t>(RenderFrame::kMaxPointLights));
}

TEST(RenderFrame, LinesBecomeRibbonsFacingTheCamera) {
  RenderFrame frame;
  frame.Clear();
  frame.camera.position = {0, 10, 0};  // looking down on a line along +X
  const std::vector<glm::vec3> points = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  const std::vector<float> widths = {1.0f, 0.6f, 0.2f};
  const std::vector<glm::vec4> colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}};
  // The ribbon widens at right angles to both the line and the direction to the camera. With the
  // line along X and the camera above, that is Z, so the first point, of width 1, gives vertices
  // at z = 0.5 and z = -0.5.
  frame.AddRibbon(points, widths, colors);
  const auto& v = frame.Ribbons();
  ASSERT_EQ(v.size(), 12u);                                        // two segments, two triangles each
  for (const auto& p : v) EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);  // spread sideways, not up
  // Each point has its own width and colour.
  EXPECT_NEAR(std::abs(v[0].position.z - v[1].position.z), 1.0f, 1e-4f);
  // Only the vertices of the last point, at x = 10, pass the test on x below. They lie at z =
  // ±0.1, and doubling that gives the full width of 0.2.
  float endWidth = 0.0f;
  for (const auto& p : v) {
    if (p.position.x > 9.9f) {
      endWidth = std::max(endWidth, 2.0f * std::abs(p.position.z));
      EXPECT_EQ(p.color, glm::vec4(0, 0, 1, 0));
    }
  }
  EXPECT_NEAR(endWidth, 0.2f, 1e-4f);
  EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));

  // Nothing for lines of fewer than two distinct points.
  const std::vector<glm::vec3> dot = {{1, 1, 1}, {1, 1, 1}};
  // Both points coincide, so the line has no direction to widen across. The vertex count must stay
  // at the 12 of the first ribbon.
  frame.AddRibbon(dot, widths, colors);
  EXPECT_EQ(frame.Ribbons().size(), 12u);
}

}  // namespace

namespace {

TEST(RenderFrame, MeshesWhollyOutsideTheViewAreDropped) {
  struct Case {
    const char* what;
    PrimitiveMesh kind;
    glm::vec3 position;
    float scale;
    bool kept;
  };
  // Camera at the origin looking along +Z with a 90° view: the edge of the view at depth 10
  // is 10 units to the side.
  const Case cases[] = {
      {"ahead", PrimitiveMesh::Cube, {0, 0, 10}, 1.0f, true},
      {"behind", PrimitiveMesh::Cube, {0, 0, -10}, 1.0f, false},
      {"far off to the side", PrimitiveMesh::Sphere, {30, 0, 10}, 1.0f, false},
      {"centre outside, edge inside", PrimitiveMesh::Sphere, {10.3f, 0, 10}, 1.0f, true},
      {"big enough to reach in", PrimitiveMesh::Cube, {16, 0, 10}, 10.0f, true},
      {"a plane under the camera", PrimitiveMesh::Plane, {0, -2, 0}, 1.0f, true},
      {"past the far plane", PrimitiveMesh::Cube, {0, 0, 200}, 1.0f, false},
  };
  // The close cases work out as follows. The sphere at x = 10.3 is 0.3 / √2 ≈ 0.21 outside the
  // slanted side plane, less than its radius of 0.5. The cube of size 10 at x = 16 has a corner at
  // x = 11, z = 15, where the view reaches 15 to the side. The plane's front edge is at z = 5,
  // where the view reaches down to y = -5, below the plane's -2.
  for (const Case& c : cases) {
    RenderFrame frame;
    frame.Clear();
    frame.camera.view = glm::mat4(1.0f);
    frame.camera.projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    // Must follow the view and projection it takes the planes from, and precede AddMesh, which
    // tests against them.
    frame.CullToCamera();
    const glm::mat4 model =
        glm::translate(glm::mat4(1.0f), c.position) * glm::scale(glm::mat4(1.0f), glm::vec3(c.scale));
    EXPECT_EQ(frame.AddMesh(c.kind, model, glm::vec4(1), glm::vec3(0), false), c.kept) << c.what;
    EXPECT_EQ(frame.MeshCount(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(frame.CulledCount(), c.kept ? 0u : 1u) << c.what;
  }
}

// The game's view: a camera 22 up and 20 back, looking down at 52°, a portrait drawable.
RenderFrame GameView(glm::vec3 cameraAt = {0, 22, -20}) {
  RenderFrame frame;
  frame.Clear();
  // A positive turn about X tips +Z downwards: forward becomes about (0, -0.79, 0.62).
  const glm::quat look = glm::angleAxis(glm::radians(52.0f), glm::vec3(1, 0, 0));
  frame.camera.position = cameraAt;
  frame.camera.forward = look * glm::vec3(0, 0, 1);
  // The view matrix is the inverse of the camera's own placement in the world, rotation first and
  // then translation.
  frame.camera.view = glm::inverse(glm::translate(glm::mat4(1.0f), cameraAt) * glm::mat4_cast(look));
  // The 55° are vertical, so with the 52° pitch the view spans 24.5° to 79.5° below the horizon.
  // From 22 up, its middle column meets the ground from about z = -16 to z = 28.
  frame.camera.projection = glm::perspectiveLH_NO(glm::radians(55.0f), 540.0f / 960.0f, 0.3f, 600.0f);
  frame.sun.intensity = 1.0f;
  frame.sun.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
  frame.shadow.enabled = true;
  frame.CullToCamera();
  // Needs the camera and the sun set above, and may switch `enabled` off again, so callers check
  // the flag afterwards.
  frame.FitShadows();
  return frame;
}

// Gives a world point's place in the shadow map after the divide by w; the point is covered when
// x, y and z all lie between -1 and 1.
glm::vec3 InShadowMap(const RenderFrame& frame, glm::vec3 p) {
  const glm::vec4 c = frame.shadow.viewProj * glm::vec4(p, 1.0f);
  return glm::vec3(c) / c.w;
}

TEST(RenderFrame, TheShadowMapCoversTheGroundInViewAndKeepsCastersJustOutOfIt) {
  RenderFrame frame = GameView();
  ASSERT_TRUE(frame.shadow.enabled);
  // The ground the camera sees, from the foot of the view to its top edge, is in the map.
  for (const glm::vec3 p : {glm::vec3(0, 0, -4), glm::vec3(0, 0, 6), glm::vec3(-6, 0, 6), glm::vec3(6, 0, 6),
                            glm::vec3(0, 0, 25), glm::vec3(0, 2, 3)}) {
    const glm::vec3 m = InShadowMap(frame, p);
    for (int a = 0; a < 3; ++a) {
      EXPECT_GT(m[a], -1.0f) << p.x << " " << p.y << " " << p.z;
      EXPECT_LT(m[a], 1.0f) << p.x << " " << p.y << " " << p.z;
    }
  }
  // Meshes out of view but in the map are kept to cast their shadows; big flat ground and
  // see-through ones cast none.
  struct Case {
    const char* what;
    PrimitiveMesh kind;
    glm::vec3 at;
    glm::vec3 size;
    bool transparent;
    bool inView, casts;
  };
  const Case cases[] = {
      {"in view", PrimitiveMesh::Cube, {0, 1, 6}, {1, 2, 1}, false, true, true},
      {"under the camera, out of view", PrimitiveMesh::Cube, {0, 2, -24}, {1, 1, 1}, false, false, true},
      {"far away", PrimitiveMesh::Cube, {200, 1, 200}, {1, 1, 1}, false, false, false},
      {"the ground slab", PrimitiveMesh::Cube, {0, -0.5f, 0}, {3000, 1, 300}, false, true, false},
      {"a flat plane", PrimitiveMesh::Plane, {0, 0, 6}, {1, 1, 1}, false, true, false},
      {"see-through", PrimitiveMesh::Sphere, {0, 1, 6}, {1, 1, 1}, true, true, false},
  };
  for (const Case& c : cases) {
    RenderFrame f = GameView();
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), c.at) * glm::scale(glm::mat4(1.0f), c.size);
    // The result says whether the mesh is in view, not whether it was stored: the cube behind the
    // camera returns false yet is kept as a caster.
    EXPECT_EQ(f.AddMesh(c.kind, model, glm::vec4(1), glm::vec3(0), c.transparent), c.inView) << c.what;
    // A mesh in view goes to the opaque list and carries its caster mark in emission.w; one kept
    // just for its shadow goes to Casters. The see-through sphere is in neither list, so an empty
    // list counts as not casting.
    const auto& list = c.inView ? f.Opaque(c.kind) : f.Casters(c.kind);
    const bool casts = !c.transparent && !list.empty() && list.front().emission.w > 0.5f;
    EXPECT_EQ(casts, c.casts) << c.what;
  }
  // Without a sun, or switched off, there is no map.
  RenderFrame dark = GameView();
  dark.shadow.enabled = true;
  dark.sun.intensity = 0.0f;
  // The flag goes in as true and comes out false, since fitting looks at the sun's intensity at
  // the moment of the call.
  dark.FitShadows();
  EXPECT_FALSE(dark.shadow.enabled);
}

TEST(RenderFrame, TheShadowMapsTexelsStayPutAsTheViewMoves) {
  // Moving the camera a little shifts the map by whole texels, so shadow edges do not crawl.
  const RenderFrame a = GameView({0, 22, -20});
  // The camera moves by 0.37 in x and 0.79 in z, amounts not chosen to match a whole number of
  // texels.
  const RenderFrame b = GameView({0.37f, 22, -19.21f});
  const glm::vec3 sizeA = a.shadow.boxMax - a.shadow.boxMin, sizeB = b.shadow.boxMax - b.shadow.boxMin;
  // The box must keep its size between the two views, or texels would change scale and a shift
  // counted in them would mean nothing.
  EXPECT_FLOAT_EQ(sizeA.x, sizeB.x);
  EXPECT_FLOAT_EQ(sizeA.y, sizeB.y);
  const float texel = sizeA.x / static_cast<float>(a.shadow.resolution);
  // The box's movement counted in texels: 7.004 would pass as a whole number, 7.4 would not.
  const float shift = (b.shadow.boxMin.x - a.shadow.boxMin.x) / texel;
  EXPECT_NEAR(shift, std::round(shift), 1e-2f);
}

TEST(RenderFrame, OnlyOpaqueMeshesInViewAreOutlined) {
  RenderFrame frame = GameView();
  frame.AddMesh(PrimitiveMesh::Capsule, At({0, 1, 6}), glm::vec4(1), glm::vec3(0), false, true);
  frame.AddMesh(PrimitiveMesh::Capsule, At({1, 1, 6}), glm::vec4(1), glm::vec3(0), false, false);
  frame.AddMesh(PrimitiveMesh::Capsule, At({2, 1, 6}), glm::vec4(1, 1, 1, 0.5f), glm::vec3(0), true, true);
  // The four capsules differ in one respect each: the first qualifies, the second does not ask for
  // an outline, the third is see-through and this one is far out of view. The first two make up
  // the opaque count.
  frame.AddMesh(PrimitiveMesh::Capsule, At({300, 1, 6}), glm::vec4(1), glm::vec3(0), false, true);
  ASSERT_EQ(frame.Outlined(PrimitiveMesh::Capsule).size(), 1u);
  EXPECT_EQ(glm::vec3(frame.Outlined(PrimitiveMesh::Capsule)[0].model[3]), glm::vec3(0, 1, 6));
  EXPECT_EQ(frame.Opaque(PrimitiveMesh::Capsule).size(), 2u);
}

}  // namespace
