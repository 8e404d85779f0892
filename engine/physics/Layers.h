#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, one bit per layer index (bit i is layer i).
using LayerMask = std::uint32_t;

// The 32 named collision layers. Indices 0 to 10 are fixed; the game may name the free indices
// (11 to 31) once, for example from content, with Define. Names are exact and case-sensitive.
class Layers {
 public:
  static constexpr int kCount = 32;

  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kGround = 3;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kPlayer = 6;
  static constexpr int kEnemy = 7;
  static constexpr int kTrap = 8;
  static constexpr int kTrain = 9;
  static constexpr int kPlatform = 10;
  static constexpr int kFirstFree = 11;

  static constexpr LayerMask kNothing = 0;
  static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
  // What ray casts search by default: everything but "Ignore Raycast".
  static constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycast);

  // Index of the layer with this name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // Name of the layer, or "" for an unnamed or out-of-range index.
  static std::string_view LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Mask of one layer index; 0 for an index outside 0..31.
  static constexpr LayerMask MaskOf(int layer) {
    return layer >= 0 && layer < kCount ? LayerMask{1} << layer : LayerMask{0};
  }
  static constexpr bool Contains(LayerMask mask, int layer) { return (mask & MaskOf(layer)) != 0; }

  // Names a free layer index. Fails (returns false) for a fixed or out-of-range index, an empty
  // name, a name another layer already has, or an index that already has a different name.
  static bool Define(int layer, std::string name);
};

}  // namespace engine
