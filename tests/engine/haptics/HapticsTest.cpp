/*
 * Checks that static haptics requests go to whichever backend is installed, in call order, and
 * that kinds convert to names and back. The installed backend is shared global state, so the test
 * hands it back before its local recording backend is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/HapticsBackend.h"
#include "engine/haptics/NullHapticsBackend.h"
#include "engine/haptics/RecordingHapticsBackend.h"

using engine::HapticKind;
using engine::Haptics;

TEST(HapticsTest, RequestsReachTheInstalledBackendInOrder) {
  EXPECT_NE(dynamic_cast<engine::NullHapticsBackend*>(&Haptics::Backend()), nullptr);
  Haptics::Play(HapticKind::HeavyImpact);  // nowhere, harmlessly
  engine::RecordingHapticsBackend recording;
  {
    engine::ScopedHapticsBackend installed(recording);
    Haptics::Play(HapticKind::Selection);
    Haptics::Play(HapticKind::LightImpact);
    Haptics::Play(HapticKind::LightImpact);
  }
  Haptics::Play(HapticKind::Warning);  // back to the null backend
  EXPECT_EQ(recording.Calls(),
            (std::vector<HapticKind>{HapticKind::Selection, HapticKind::LightImpact, HapticKind::LightImpact}));

  // Use has no scope to undo it, so the null call below has to detach the recording backend while
  // it still exists.
  Haptics::Use(&recording);
  Haptics::Play(HapticKind::Success);
  Haptics::Use(nullptr);
  EXPECT_EQ(recording.Calls().back(), HapticKind::Success);
}

TEST(HapticsTest, KindNamesRoundTrip) {
  // The loop runs from 0 to HeavyImpact, so it relies on contiguous values; a kind placed after
  // HeavyImpact needs a new bound.
  for (int i = 0; i <= static_cast<int>(HapticKind::HeavyImpact); ++i) {
    const auto kind = static_cast<HapticKind>(i);
    EXPECT_EQ(engine::HapticKindFromName(engine::HapticKindName(kind)), kind);
  }
  EXPECT_EQ(engine::HapticKindFromName("MediumImpact"), HapticKind::MediumImpact);
  EXPECT_FALSE(engine::HapticKindFromName("Rumble").has_value());
}
