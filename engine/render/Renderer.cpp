/*
 * Holds the material pointer and replaces it with a private copy when one is first asked for.
 */
#include "engine/render/Renderer.h"

#include <utility>

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // The next material() call will copy the new one.
  owned_ = false;
}

Material* Renderer::material() {
  if (!material_) return nullptr;
  if (!owned_) {
    auto copy = std::make_shared<Material>(*material_);
    copy->SetName(material_->Name() + " (Instance)");
    material_ = std::move(copy);
    owned_ = true;
  }
  return material_.get();
}

}  // namespace engine
