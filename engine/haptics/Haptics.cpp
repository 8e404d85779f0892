/*
 * Translates vibration kinds to and from names through one table, and sends requests to whichever
 * backend a process-wide pointer selects, or to a do-nothing one while it is null.
 */
#include <array>
#include <utility>

#include "engine/haptics/HapticsBackend.h"
#include "engine/haptics/NullHapticsBackend.h"

namespace engine {

namespace {

constexpr std::array<std::pair<HapticKind, std::string_view>, 6> kNames{{
    {HapticKind::Selection, "Selection"},
    {HapticKind::Success, "Success"},
    {HapticKind::Warning, "Warning"},
    {HapticKind::LightImpact, "LightImpact"},
    {HapticKind::MediumImpact, "MediumImpact"},
    {HapticKind::HeavyImpact, "HeavyImpact"},
}};

HapticsBackend*& Current() {
  static HapticsBackend* current = nullptr;
  return current;
}

NullHapticsBackend& StandIn() {
  static NullHapticsBackend standIn;
  return standIn;
}

}  // namespace

std::string_view HapticKindName(HapticKind kind) {
  for (const auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  // Reached only by a value outside the six listed kinds.
  return "Selection";
}

std::optional<HapticKind> HapticKindFromName(std::string_view name) {
  for (const auto& [k, n] : kNames) {
    if (n == name) return k;
  }
  return std::nullopt;
}

HapticsBackend& Haptics::Backend() {
  HapticsBackend* b = Current();
  return b ? *b : StandIn();
}

void Haptics::Use(HapticsBackend* backend) { Current() = backend; }

// Saves the raw pointer, null included, so nested scopes must end in reverse order of creation,
// and the backend must outlive the scope.
ScopedHapticsBackend::ScopedHapticsBackend(HapticsBackend& backend) : previous_(Current()) { Current() = &backend; }
ScopedHapticsBackend::~ScopedHapticsBackend() { Current() = previous_; }

}  // namespace engine
