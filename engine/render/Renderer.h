#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Base of the components a front end draws with a material: meshes, trails and lines. Drawn
// while it is enabled on an active object (Component::SetEnabled shows and hides it).
class Renderer : public Component {
 public:
  // The material to draw with, shared with whoever else holds it. May be empty.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: the first call copies the shared one (named "<name>
  // (Instance)"), so changing it leaves other renderers alone. Null when there is no material.
  Material* material();
  bool HasOwnMaterial() const { return owned_; }

  // The world-space box the renderer covers.
  virtual Bounds WorldBounds() const = 0;

 private:
  std::shared_ptr<Material> material_;
  bool owned_ = false;
};

}  // namespace engine
