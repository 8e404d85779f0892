#pragma once

#include <string>

#include "frontend/gl/ShaderProgram.h"

namespace frontend {

class RenderFrame;

// Particles as soft camera-facing quads (one instanced draw) and the ribbons of lines and
// trails, blended over the world without writing depth.
class EffectPass {
 public:
  EffectPass() = default;
  ~EffectPass();
  EffectPass(const EffectPass&) = delete;
  EffectPass& operator=(const EffectPass&) = delete;

  bool Init(std::string& error);
  void Draw(const RenderFrame& frame);

 private:
  ShaderProgram billboard_, ribbon_;
  unsigned billboardVao_ = 0, billboardBuffer_ = 0;
  unsigned ribbonVao_ = 0, ribbonBuffer_ = 0;
  int uBillboardViewProj_ = -1, uBillboardRight_ = -1, uBillboardUp_ = -1, uBillboardCamera_ = -1;
  int uRibbonViewProj_ = -1;
};

}  // namespace frontend
