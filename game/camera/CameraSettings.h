#pragma once

#include "game/camera/CameraShake.h"
#include "game/camera/CameraZoom.h"

namespace game {

// The camera part of the game's configuration: the default shake and the zoom setting.
struct CameraSettings {
  CameraShake::Setting ShakeSetting;
  CameraZoom::Setting CameraZoomSetting;
};

}  // namespace game
