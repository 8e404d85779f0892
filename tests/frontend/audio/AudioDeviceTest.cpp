#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/audio/AudioDevice.h"
#include "frontend/platform/Log.h"

namespace {

using frontend::AudioDevice;

class AudioDeviceTest : public testing::Test {
 protected:
  void SetUp() override { frontend::Log::ResetOnce(); }
  std::vector<std::string> lines_;
  frontend::ScopedLogSink sink_{[this](std::string_view line) { lines_.emplace_back(line); }};
};

TEST_F(AudioDeviceTest, NoDeviceAtAllGoesOnSilentlyAfterOneMessage) {
  AudioDevice audio;
  EXPECT_FALSE(audio.Open({"no-such-driver", "neither-this-one"}));
  EXPECT_FALSE(audio.IsOpen());
  for (int i = 0; i < 50; ++i) audio.Play("Explosion", 1.0f);
  EXPECT_EQ(audio.PlayedCount(), 0);
  EXPECT_EQ(audio.ActiveChannels(), 0);
  // Trying again later says nothing new.
  EXPECT_FALSE(audio.Open({"no-such-driver"}));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("no-such-driver"), std::string::npos) << lines_[0];
  EXPECT_NE(lines_[0].find("without sound"), std::string::npos) << lines_[0];
}

TEST_F(AudioDeviceTest, AFailingCardFallsBackToTheDummyDriver) {
  AudioDevice audio;
  ASSERT_TRUE(audio.Open({"no-such-driver", "dummy"}));
  EXPECT_EQ(audio.DriverName(), "dummy");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("silently"), std::string::npos) << lines_[0];

  audio.Play("Shoot", 0.5f);
  audio.Play("Explosion", 1.0f);
  audio.Play("Shoot", 0.1f);  // played twice: the clip is made once and mixed twice
  EXPECT_EQ(audio.PlayedCount(), 3);
  audio.Play("Shoot", 0.0f);  // silent requests are not played
  EXPECT_EQ(audio.PlayedCount(), 3);
}

TEST_F(AudioDeviceTest, UnknownSoundsAreReportedOnceAndSkipped) {
  AudioDevice audio;
  ASSERT_TRUE(audio.Open({"dummy"}));
  EXPECT_TRUE(lines_.empty());
  audio.Play("NoSuchSound", 1.0f);
  audio.Play("NoSuchSound", 1.0f);
  EXPECT_EQ(audio.PlayedCount(), 0);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("NoSuchSound"), std::string::npos);
}

TEST_F(AudioDeviceTest, ClosingStopsAndReopeningWorks) {
  AudioDevice audio;
  ASSERT_TRUE(audio.Open({"dummy"}));
  audio.Play("WinSound", 1.0f);
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  audio.Play("WinSound", 1.0f);
  EXPECT_EQ(audio.PlayedCount(), 0);
  ASSERT_TRUE(audio.Open({"dummy"}));
  audio.Play("WinSound", 1.0f);
  EXPECT_EQ(audio.PlayedCount(), 1);
}

}  // namespace
