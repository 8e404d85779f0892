#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Tags.h"
#include "game/core/EnumNames.h"

namespace game {

// What an acid shot and its pool hurt (AcidProjectile::TargetType, AcidPool::TargetType).
enum class AcidTargetType : std::int32_t { Player = 0, Train = 1, Trap = 2, Any = 3 };

template <>
struct EnumTraits<AcidTargetType> {
  static constexpr std::array<std::string_view, 4> names{"Player", "Train", "Trap", "Any"};
};

// Whether an object's tag is one the target type hurts ("Player", "Train", "Trap"; Any: all three).
inline bool AcidTargets(AcidTargetType type, const engine::GameObject& object) {
  using engine::Tags;
  switch (type) {
    case AcidTargetType::Player:
      return object.CompareTag(Tags::kPlayer);
    case AcidTargetType::Train:
      return object.CompareTag(Tags::kTrain);
    case AcidTargetType::Trap:
      return object.CompareTag(Tags::kTrap);
    case AcidTargetType::Any:
      return object.CompareTag(Tags::kPlayer) || object.CompareTag(Tags::kTrain) || object.CompareTag(Tags::kTrap);
  }
  return false;
}

// Deals `damage` to the health of what an acid shot or pool touched, by its tag: the character,
// the train or a trap; anything else takes nothing.
void DealAcidDamage(engine::GameObject& object, float damage);

}  // namespace game
