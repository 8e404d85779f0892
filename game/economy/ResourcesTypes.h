#pragma once

#include <string>

#include "game/services/eSounds.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

// One resource of the resource asset. Its amount lives in the store under "ResourceAmount" +
// `name` and is read and written there on every access.
class ResourcesTypes {
 public:
  static constexpr const char* kAmountKeyPrefix = "ResourceAmount";

  std::string icon;                                     // sprite name
  std::string name;                                     // the ResourceType name: "Coins", "Gems", "XP"
  const engine::ObjectTemplate* resourceObject = nullptr;  // 3D object of the resource, optional
  bool customAddBtn = false;
  std::string AddBtn;                                   // sprite name of the custom add button
  eSounds SoundFX = eSounds::Collectible2;

  std::string AmountKey() const { return kAmountKeyPrefix + name; }
  float amount() const;
  void setAmount(float value) const;
};

}  // namespace game
