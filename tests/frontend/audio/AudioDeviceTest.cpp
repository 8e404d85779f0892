/*
 * Exercises the audio device without sound hardware, using driver names that do not exist and the
 * dummy driver. Each test opens a device with a list of drivers in order of preference, plays
 * clips and checks the returned voices and the played count. Log output is captured as well,
 * because problems must be reported once and not on every sound. The last test goes through an
 * engine AudioSource instead of calling the device directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "frontend/audio/AudioDevice.h"
#include "frontend/platform/Log.h"

namespace {

using frontend::AudioDevice;

engine::AudioPlayRequest Clip(const char* name, float volume = 1.0f) {
  engine::AudioPlayRequest r;
  r.clip = name;
  r.volume = volume;
  return r;
}

class AudioDeviceTest : public testing::Test {
 protected:
  // The record of messages already logged once outlives a single test; without the reset, a
  // message from an earlier test would be missing here.
  void SetUp() override { frontend::Log::ResetOnce(); }
  std::vector<std::string> lines_;
  // Declared after lines_, so the sink is gone before the vector it writes to.
  frontend::ScopedLogSink sink_{[this](std::string_view line) { lines_.emplace_back(line); }};
};

TEST_F(AudioDeviceTest, NoDeviceAtAllGoesOnSilentlyAfterOneMessage) {
  AudioDevice audio;
  EXPECT_FALSE(audio.Open({"no-such-driver", "neither-this-one"}));
  EXPECT_FALSE(audio.IsOpen());
  // Each attempt returns voice 0, and fifty of them must not add a line to the log.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(audio.Play(Clip("Explosion")), 0u);
  EXPECT_EQ(audio.PlayedCount(), 0);
  // Trying again later says nothing new.
  EXPECT_FALSE(audio.Open({"no-such-driver"}));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("no-such-driver"), std::string::npos) << lines_[0];
  EXPECT_NE(lines_[0].find("without sound"), std::string::npos) << lines_[0];
}

TEST_F(AudioDeviceTest, AFailingCardFallsBackToTheDummyDriver) {
  AudioDevice audio;
  // The first name fails and the second opens, which counts as success but leaves one line in the
  // log.
  ASSERT_TRUE(audio.Open({"no-such-driver", "dummy"}));
  EXPECT_EQ(audio.DriverName(), "dummy");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("silently"), std::string::npos) << lines_[0];

  const engine::AudioVoice a = audio.Play(Clip("Shoot", 0.5f));
  const engine::AudioVoice b = audio.Play(Clip("Explosion"));
  const engine::AudioVoice c = audio.Play(Clip("Shoot", 0.1f));  // the clip is made once and mixed twice
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  // The same clip as a, yet a voice of its own, so one can be stopped without the other.
  EXPECT_NE(c, a);
  EXPECT_EQ(audio.PlayedCount(), 3);
  EXPECT_EQ(audio.Play(Clip("Shoot", 0.0f)), 0u);  // silent requests are not played
  EXPECT_EQ(audio.PlayedCount(), 3);
}

TEST_F(AudioDeviceTest, UnknownSoundsAreReportedOnceAndSkipped) {
  AudioDevice audio;
  ASSERT_TRUE(audio.Open({"dummy"}));
  // Asking for the dummy driver as first choice is no fallback, so nothing is logged.
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(audio.Play(Clip("NoSuchSound")), 0u);
  EXPECT_EQ(audio.Play(Clip("NoSuchSound")), 0u);
  EXPECT_EQ(audio.PlayedCount(), 0);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("NoSuchSound"), std::string::npos);
}

TEST_F(AudioDeviceTest, ClosingStopsAndReopeningWorks) {
  AudioDevice audio;
  ASSERT_TRUE(audio.Open({"dummy"}));
  const engine::AudioVoice looping = [&] {
    engine::AudioPlayRequest r = Clip("Flamethrower");
    // A loop cannot run out by itself, so the voice is certain to be playing when it is checked,
    // and Stop is what ends it.
    r.loop = true;
    return audio.Play(r);
  }();
  EXPECT_TRUE(audio.IsPlaying(looping));
  audio.Stop(looping);
  EXPECT_FALSE(audio.IsPlaying(looping));
  audio.Play(Clip("WinSound"));
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_EQ(audio.Play(Clip("WinSound")), 0u);
  ASSERT_TRUE(audio.Open({"dummy"}));
  audio.Play(Clip("WinSound"));
  // Two sounds were played before closing; a count of 1 shows that it starts again with the
  // reopened device.
  EXPECT_EQ(audio.PlayedCount(), 1);
}

TEST_F(AudioDeviceTest, TheGamesSourcesPlayThroughIt) {
  AudioDevice audio;
  ASSERT_TRUE(audio.Open({"dummy"}));
  // Declared after the device and before the scene, so on the way out the scene goes first, then
  // the installation, and the device last.
  engine::ScopedAudioBackend installed(audio);
  engine::Scene scene;
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  // Clip names from the game's sound table are file names; pitch and position are honoured.
  EXPECT_TRUE(source.PlayOneShot("audio/sfx/explosive_trigger.ogg", 0.5f));
  // Changed between the two shots, so one plays with the default settings and the other with a
  // raised pitch and a position in space.
  source.pitch = 1.5f;
  source.spatialBlend = 1.0f;
  EXPECT_TRUE(source.PlayOneShot("audio/sfx/pistol_shot.ogg"));
  EXPECT_EQ(audio.PlayedCount(), 2);
  // An unknown clip would have left a line, so both file names were matched to an effect.
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
