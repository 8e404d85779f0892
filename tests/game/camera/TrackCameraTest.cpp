#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraContent.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraSceneBuilder.h"
#include "game/camera/TrackCameraPivot.h"
#include "game/scene/ContentPaths.h"
#include "game/train/ITrainUnit.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/train/TrainTestWorld.h"

namespace {

// A train of a locomotive and two wagons on a track that runs north, turns a right angle and
// runs east; a character who stands on the last wagon; the game's camera rig from its shipped
// content on a portrait screen.
struct BendWorld {
  gametest::Services services;
  game::CameraContent cameras;
  traintest::World w;
  engine::Camera* camera = nullptr;
  game::TrackCameraPivot* pivot = nullptr;

  BendWorld() {
    traintest::WorldOptions o;
    o.tracks = {{{0, 0, 0}, {0, 0, 150}, {30, 0, 180}, {150, 0, 180}, {400, 0, 180}}};
    o.start = {0, 0, 40};
    o.withPlayer = true;
    o.endOfPath = engine::EndOfPathInstruction::Stop;
    w.Build(o);
    engine::content::ContentDiagnostics d;
    EXPECT_TRUE(cameras.Load(game::DefaultContentDir(), d)) << d.Report();
    engine::Input::Of(w.scene).SetScreenSize({540, 960});
    game::BuildCameras(w.scene, cameras);
    camera = game::CameraManager::Instance()->MainCamera();
    pivot = w.scene.FindObjectOfType<game::TrackCameraPivot>();
  }

  engine::Transform& LastWagon() { return w.handler().AttachedUnits().back()->Transform(); }

  // Steps with the character standing on the last wagon.
  void RunOnTheLastWagon(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      w.player->transform().SetPosition(LastWagon().Position() + glm::vec3(0, 2, 0));
      w.scene.Step();
    }
  }

  // Every point lies inside the picture (with a small margin), in front of the camera.
  bool AllInView(const std::vector<glm::vec3>& points, float margin = 0.03f) const {
    return std::all_of(points.begin(), points.end(), [&](const glm::vec3& p) {
      const glm::vec3 v = camera->WorldToViewportPoint(p);
      return v.z > 0.0f && v.x >= margin && v.x <= 1.0f - margin && v.y >= margin && v.y <= 1.0f - margin;
    });
  }
};

// Through the bend, at cruise and at boost speed, the locomotive, the last wagon and the
// character on it stay in the picture, and the view turns smoothly: never more than the rig's
// turning speed allows in one frame. A camera that keeps facing north loses the train once it
// runs east.
TEST(TrackCamera, KeepsTheTrainAndTheCharacterInViewThroughARightAngleBend) {
  struct Case {
    float speed;
    bool turning;
  };
  for (const Case c : {Case{2.0f, true}, Case{10.0f, true}, Case{10.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << (c.turning ? ", turning" : ", facing north"));
    BendWorld b;
    ASSERT_NE(b.pivot, nullptr);
    ASSERT_NE(b.camera, nullptr);
    if (!c.turning) b.pivot->settings.maxTurnSpeed = 1e-6f;
    b.w.Play();
    b.w.movement().SetSpeed(c.speed);
    b.RunOnTheLastWagon(3.0);  // the blend from the home camera is over

    int outOfView = 0;
    float worstTurn = 0.0f;
    glm::vec3 lastForward = b.camera->transform().Forward();
    const float length = b.w.movement().TrackLength();
    while (b.w.movement().DistanceTravelled() < length - 60.0f) {
      b.RunOnTheLastWagon(1.0 / 60.0);
      const glm::vec3 forward = b.camera->transform().Forward();
      worstTurn = std::max(worstTurn, glm::degrees(std::acos(std::clamp(glm::dot(forward, lastForward), -1.0f, 1.0f))));
      lastForward = forward;
      if (!b.AllInView(
              {b.w.train->transform().Position(), b.LastWagon().Position(), b.w.player->transform().Position()}))
        ++outOfView;
    }
    // The train has run east a good while.
    EXPECT_GT(b.w.train->transform().Position().x, 200.0f);
    if (c.turning) {
      EXPECT_EQ(outOfView, 0);
      EXPECT_NEAR(b.pivot->Yaw(), 90.0f, 3.0f);
      // 35°/s at most, at 60 frames a second, plus the camera's gentle shake.
      EXPECT_LT(worstTurn, 1.0f);
    } else {
      EXPECT_GT(outOfView, 0);
    }
  }
}

// The half turn comes on top of the pivot: the camera faces back along the train, and returns.
TEST(TrackCamera, TheHalfTurnIsTakenAboutThePivot) {
  BendWorld b;
  b.w.Play();
  b.RunOnTheLastWagon(3.0);
  game::CameraManager::Instance()->InvertCamera(true);
  b.RunOnTheLastWagon(3.0);
  const glm::vec3 ahead = b.w.train->transform().Forward();
  EXPECT_LT(glm::dot(b.camera->transform().Forward(), ahead), -0.5f);
  EXPECT_TRUE(b.AllInView({b.w.train->transform().Position(), b.LastWagon().Position()}));
  game::CameraManager::Instance()->InvertCamera(false);
  b.RunOnTheLastWagon(3.0);
  EXPECT_GT(glm::dot(b.camera->transform().Forward(), b.w.train->transform().Forward()), 0.5f);
}

}  // namespace
