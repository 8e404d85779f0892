/*
 * Keeps one process-wide table of layer names, indexed by layer number, that lookups scan and
 * Define extends.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
  // Built on first use, so it is ready even for calls made during static initialisation. Later
  // writes through Define are not locked.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[Layers::kDefault] = "Default";
    n[Layers::kTransparentFX] = "TransparentFX";
    n[Layers::kIgnoreRaycast] = "Ignore Raycast";
    n[Layers::kGround] = "Ground";
    n[Layers::kWater] = "Water";
    n[Layers::kUI] = "UI";
    n[Layers::kPlayer] = "Player";
    n[Layers::kEnemy] = "Enemy";
    n[Layers::kTrap] = "Trap";
    n[Layers::kTrain] = "Train";
    n[Layers::kPlatform] = "Platform";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first free one.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name gives -1, which MaskOf turns into 0.
  for (std::string_view n : names) mask |= MaskOf(NameToLayer(n));
  return mask;
}

bool Layers::Define(int layer, std::string name) {
  if (layer < kFirstFree || layer >= kCount || name.empty()) return false;
  const int existing = NameToLayer(name);
  // Repeating the same definition succeeds, so content that names a layer can be loaded twice.
  if (existing == layer) return true;
  if (existing >= 0) return false;
  std::string& slot = Names()[static_cast<std::size_t>(layer)];
  if (!slot.empty()) return false;
  slot = std::move(name);
  return true;
}

}  // namespace engine
