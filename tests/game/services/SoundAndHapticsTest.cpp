/*
 * Tests sound and haptics against recording backends, which keep a list of the calls they receive.
 * The fixture builds a scene with a SoundManager, a source for it and a table of two sounds; the
 * tests trigger sounds and compare what reached the backend. The on/off switches live in the
 * preference store, so tests set them through StorageManager or write the key directly. The last
 * test loads a sound table from JSON and checks both the issues and the rows that remain.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "game/core/StorageManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestSupport.h"

using engine::HapticKind;
using game::eSounds;
using game::SoundManager;

namespace {

class SoundTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse. The backend must come before
  // scopedAudio, which is constructed from it, and the scene comes last so that its objects go
  // while the backend and services still exist.
  gametest::Services services;
  engine::RecordingAudioBackend audio;
  engine::ScopedAudioBackend scopedAudio{audio};
  engine::Scene scene;
  SoundManager* sound = nullptr;

  void SetUp() override {
    engine::GameObject& o = scene.CreateObject("SoundManager");
    sound = &o.AddComponent<SoundManager>();
    sound->MusicSource = &o.AddComponent<engine::AudioSource>();
    // Only Buy and Explosion get rows. The test for a sound without a row relies on WaveStart
    // staying out of this table.
    sound->SoundEffects[eSounds::Buy] = {"audio/buy.ogg", 0.5f};
    sound->SoundEffects[eSounds::Explosion] = {"audio/boom.ogg", 0.9f};
  }
};

}  // namespace

TEST_F(SoundTest, PlaysTheTableVolumeOrTheGivenScaleAndMixesOverlappingShots) {
  sound->PlaySoundFX(eSounds::Buy);
  sound->PlaySoundFX(eSounds::Buy, 0.1f);
  sound->PlaySoundFX(eSounds::Explosion);
  sound->PlaySoundFXCustom("audio/shot.ogg", 0.3f);
  const auto played = audio.Played();
  // An ASSERT, because the lines below index up to played[3].
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[0].clip, "audio/buy.ogg");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(played[1].volume, 0.1f);  // the scale, whatever the row's volume
  EXPECT_EQ(played[2].clip, "audio/boom.ogg");
  EXPECT_FLOAT_EQ(played[2].volume, 0.9f);
  EXPECT_EQ(played[3].clip, "audio/shot.ogg");
  EXPECT_FLOAT_EQ(played[3].volume, 0.3f);
  for (const auto& p : played) EXPECT_FLOAT_EQ(p.pitch, 1.0f);
  // One-shots: nothing was stopped to make room.
  for (const auto& c : audio.Calls()) EXPECT_EQ(c.kind, engine::RecordingAudioBackend::Call::Kind::Play);
}

TEST_F(SoundTest, ASoundWithoutARowIsSkipped) {
  // Both forms of the call are tried, since a given scale must not make up for a missing row.
  sound->PlaySoundFX(eSounds::WaveStart);
  sound->PlaySoundFX(eSounds::WaveStart, 1.0f);
  EXPECT_TRUE(audio.Played().empty());
}

TEST_F(SoundTest, WithSoundOffNothingPlays) {
  game::StorageManager::SetSoundOn(false);
  sound->PlaySoundFX(eSounds::Buy);
  sound->PlaySoundFX(eSounds::Explosion, 0.5f);
  sound->PlaySoundFXCustom("audio/shot.ogg", 1.0f);
  EXPECT_TRUE(audio.Played().empty());
  // One play after switching back on shows that the silence came from the switch and not from a
  // fixture that cannot play at all.
  game::StorageManager::SetSoundOn(true);
  sound->PlaySoundFX(eSounds::Buy);
  EXPECT_EQ(audio.Played().size(), 1u);
}

// Sounds that objects play on their own sources (traps, rooms, chests) obey the switch too.
TEST_F(SoundTest, TheSoundSwitchSilencesSoundsOnObjectsOwnSourcesToo) {
  // The stored value is written before the StorageManager component exists, so the component has
  // to take up a switch that was already off, and no SetSoundOn call has helped it.
  engine::Prefs::Store().SetInt(game::StorageManager::kSoundKey, 0);
  scene.CreateObject("StorageManager").AddComponent<game::StorageManager>();
  // This source and PlayClipAtPoint below do not go through the SoundManager, so a check made only
  // inside the manager would let them be heard.
  auto& trap = scene.CreateObject("Trap").AddComponent<engine::AudioSource>();
  trap.PlayOneShot("audio/fire.ogg");
  engine::AudioSource::PlayClipAtPoint("audio/hit.ogg", glm::vec3(0.0f));
  EXPECT_TRUE(audio.Played().empty());
  game::StorageManager::SetSoundOn(true);
  trap.PlayOneShot("audio/fire.ogg");
  ASSERT_EQ(audio.Played().size(), 1u);
  game::StorageManager::SetSoundOn(false);
  trap.PlayOneShot("audio/fire.ogg");
  // Still 1, because the backend's list is not cleared in between: the one play is from the time
  // when sound was on.
  EXPECT_EQ(audio.Played().size(), 1u);
  game::StorageManager::SetSoundOn(true);
}

TEST_F(SoundTest, WithoutASourceNothingPlaysAndTheAuthoringListFillsWhenEmpty) {
  sound->MusicSource = nullptr;
  sound->PlaySoundFX(eSounds::Buy);
  EXPECT_TRUE(audio.Played().empty());
  // Fills the list only when it is empty. The first call yields 22 names from LeftStep to
  // WaveStart; the second finds one entry, "Buy", and leaves it alone. A change to the set of
  // sounds has to be matched in these numbers and names.
  sound->OnValidate();
  ASSERT_EQ(sound->editableEnums.size(), 22u);
  EXPECT_EQ(sound->editableEnums.front(), "LeftStep");
  EXPECT_EQ(sound->editableEnums.back(), "WaveStart");
  sound->editableEnums = {"Buy"};
  sound->OnValidate();
  EXPECT_EQ(sound->editableEnums.size(), 1u);
}

TEST(HapticManager, ForwardsEveryKindOnlyWhileHapticsAreOn) {
  gametest::Services services;
  engine::RecordingHapticsBackend haptics;
  engine::ScopedHapticsBackend scoped(haptics);
  const std::vector<HapticKind> all{HapticKind::Selection,   HapticKind::Success,      HapticKind::Warning,
                                    HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact};
  for (HapticKind k : all) game::HapticManager::Haptic(k);
  // Comparing whole lists also checks the order and that no kind is forwarded twice.
  EXPECT_EQ(haptics.Calls(), all);
  // Without this the six calls above would still be listed and the check for an empty list would
  // fail.
  haptics.Clear();
  game::StorageManager::SetHapticsOn(false);
  for (HapticKind k : all) game::HapticManager::Haptic(k);
  EXPECT_TRUE(haptics.Calls().empty());
  // Written straight to the store because SetHapticsOn takes only on or off. A plain test for
  // nonzero would read 3 as on.
  services.store.SetInt("_HapticsOn", 3);  // anything but 1 is off
  game::HapticManager::Haptic(HapticKind::Success);
  EXPECT_TRUE(haptics.Calls().empty());
}

TEST(SoundTable, LoadingChecksNamesClipsAndVolumes) {
  const std::string file = "content/sounds.json";
  // Row 0 is valid, row 1 repeats Buy and gives no volume, row 2 has an unknown name, and row 3
  // has both an empty clip and a volume above 1.
  const char* json = R"({"SoundEffects": [
      {"sound": "Buy", "AudioClip": "audio/buy.ogg", "Volume": 0.7},
      {"sound": "Buy", "AudioClip": "audio/buy2.ogg"},
      {"sound": "Kaboom", "AudioClip": "audio/k.ogg"},
      {"sound": "Shoot", "AudioClip": "", "Volume": 1.5}
    ]})";
  engine::content::ContentDiagnostics d;
  auto doc = engine::content::ContentDocument::Parse(json, file, d);
  game::SoundTable table;
  table.Load(doc.Root());
  std::vector<std::string> got;
  for (const auto& i : d.Issues()) got.push_back(i.ToString());
  // One issue for the second Buy, one at got[1], and two for the last row, whose clip and volume
  // are reported separately.
  EXPECT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], file + ": SoundEffects[1].sound: sound \"Buy\" is listed twice (the later row would win)");
  EXPECT_EQ(got[2], file + ": SoundEffects[3].AudioClip: must name a clip");
  EXPECT_EQ(got[3], file + ": SoundEffects[3].Volume: must be at most 1");
  // An issue does not by itself remove a row: three of the four rows have faults, yet three rows
  // are kept.
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_FLOAT_EQ(table.rows[0].data.Volume, 0.7f);
  EXPECT_FLOAT_EQ(table.rows[1].data.Volume, 0.5f);  // the default
}
