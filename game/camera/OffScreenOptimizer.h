#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/core/EnumNames.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

// Switches parts of its object off while the object is outside the main camera's view (widened
// by a margin on each side) and on again when it comes back, raising OffScreen and InScreen as it
// leaves and enters. What it switches depends on the kind of element:
//   LineRenderer      the line renderer
//   Sprite            the sprite (the quad mesh renderer that draws it)
//   Fx                the particle system: stopped and cleared, or played
//   Props, DestructableProps
//                     the mesh renderer, collider, navigation obstacle and animator it has, and
//                     the mesh renderers of the parts its model is made of (its children)
//   ExplosiveProps    the same, and every object of ObjectToOptimise
//   Enemy             nothing (only the events)
class OffScreenOptimizer : public engine::Component {
 public:
  enum class ElementType : std::int32_t {
    DestructableProps = 0,
    LineRenderer = 1,
    Sprite = 2,
    Enemy = 3,
    ExplosiveProps = 4,
    Props = 5,
    Fx = 6,
  };

  ElementType type = ElementType::Props;
  engine::Ref<engine::Camera> mainCamera;  // taken at start when not set
  engine::Event<> InScreen;
  engine::Event<> OffScreen;
  bool isOn = true;
  float viewportOffsetX = 0.2f;
  float viewportOffsetY = 0.1f;
  std::vector<engine::Ref<engine::GameObject>> ObjectToOptimise;

  // Whether a viewport position lies in the widened view (and in front of the camera).
  bool IsInView(const glm::vec3& viewport) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SwitchParts(bool on);
  std::vector<engine::Ref<engine::MeshRenderer>> modelParts_;  // found at start
  std::function<void()> inScreenAction_;
  std::function<void()> offScreenAction_;
};

template <>
struct EnumTraits<OffScreenOptimizer::ElementType> {
  static constexpr std::array<std::string_view, 7> names{"DestructableProps", "LineRenderer", "Sprite", "Enemy",
                                                         "ExplosiveProps",    "Props",        "Fx"};
};

}  // namespace game
