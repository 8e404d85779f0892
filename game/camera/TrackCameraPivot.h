#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TrainController;

// The point a playing camera looks at and the way it faces, for a camera rig parented under this
// object that follows it: each frame (after the train and its wagons have moved) the pivot
// stands between the train's middle and the character and turns about the vertical axis toward
// the train's heading, so the train runs up the portrait screen in every bend and the character
// stays in view wherever it walks on the train. A tilted view sees further away from the camera
// than toward it, so the look point slides along the view until the train's two ends and the
// character fit in (nearReach, farReach); this holds with the camera turned half a turn too.
//
// The heading is the direction from the last wagon to the track `lookAhead` units ahead of the
// locomotive: it starts to turn before a bend and settles once the whole train is through it.
// The pivot closes a gap in heading with a time constant of `turnTime` seconds and never faster
// than `maxTurnSpeed`, so a bend never swings the view. The rig's own turn about the pivot (the
// camera manager's half turn) comes on top.
class TrackCameraPivot : public engine::Component {
 public:
  struct Settings {
    float lookAhead = 12.0f;       // track units ahead of the locomotive that set the heading
    float turnTime = 0.8f;         // seconds: the time constant of the turn toward the heading
    float maxTurnSpeed = 35.0f;    // degrees per second at most
    float characterWeight = 0.5f;  // 0 looks at the train's middle, 1 at the character
    // How far along the ground the picture reaches from the look point toward the camera and
    // away from it (a tilted view sees less on its near side): the look point slides along the
    // view so that the locomotive, the last wagon and the character lie within them.
    float nearReach = 9.0f;
    float farReach = 22.0f;
    float characterReach = 30.0f;  // a character this far from the train is looked at alone
  };

  Settings settings;
  // The rig under the pivot (its forward says where the view looks on the ground); the pivot's
  // own forward when not set.
  engine::Ref<engine::GameObject> view;

  float Yaw() const { return yaw_; }
  // The heading the pivot turns toward now, in degrees about the vertical axis; false when
  // there is no train.
  bool TargetYaw(float& yaw) const;
  // Puts the pivot at once where it is heading (no turn, no smoothing).
  void Snap();

 protected:
  void LateUpdate() override;

 private:
  TrainController* Train() const;
  engine::GameObject* Character() const;
  // The train's middle, from the locomotive to the last wagon; false without a train.
  bool TrainSpan(glm::vec3& head, glm::vec3& tail) const;
  glm::vec3 LookPoint() const;
  void Place(float yaw);

  mutable engine::Ref<TrainController> train_;
  mutable engine::Ref<engine::GameObject> character_;
  mutable double lastLookup_ = -1.0e9;
  mutable double lastCharacterLookup_ = -1.0e9;
  bool placed_ = false;
  float yaw_ = 0.0f;
};

}  // namespace game
