#pragma once

#include <string>

#include "frontend/gl/ShaderProgram.h"

namespace frontend {

class RenderFrame;

// The sky behind everything (a gradient from the horizon to the zenith, and toward the ground
// colour below the horizon, matching the fog) and the full-screen vignette over the world.
// Both are one triangle covering the screen.
class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool Init(std::string& error);
  // Fills what the opaque meshes left empty (depth test against the far plane).
  void DrawSky(const RenderFrame& frame);
  void DrawVignette(const RenderFrame& frame);

 private:
  ShaderProgram sky_, vignette_;
  unsigned vao_ = 0;
  int uInverseViewProj_ = -1, uCameraPos_ = -1, uZenith_ = -1, uHorizon_ = -1, uGround_ = -1;
  int uVignetteColor_ = -1;
};

}  // namespace frontend
