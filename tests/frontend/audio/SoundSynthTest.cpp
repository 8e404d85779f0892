/*
 * Renders the game's effects as float samples and checks them by measurement: level, length,
 * silent ends, repeatability and difference from each other. It also checks how clip paths map to
 * effect names, and that unusable requests give an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frontend/audio/SoundSynth.h"

namespace {

using frontend::SoundSynth;

TEST(SoundSynth, EveryGameSoundIsSynthesised) {
  // The game's sound table names these effects.
  const char* names[] = {"LeftStep",     "RightStep",    "Collectible1", "Collectible2", "Shoot",
                         "UnlockBit",    "WinSound",     "Unlock",       "LeftHit",      "RightHit",
                         "Buy",          "Collectible3", "Upgrade",      "UnlockZone",   "MenuOpen",
                         "MenuClick",    "Destructable", "PlayerHit",    "Explosion",    "ExplosiveTrigger",
                         "Flamethrower", "WaveStart"};
  for (const char* name : names) {
    const std::vector<float> s = SoundSynth::Render(name, 44100);
    // Has to stop the test here: the mean below divides by the size, and front() and back() need
    // at least one sample.
    ASSERT_FALSE(s.empty()) << name;
    float peak = 0.0f;
    double energy = 0.0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::abs(v));
      // The mean square catches what the peak cannot. A single click of 0.9 in almost two seconds
      // of silence passes the peak check, but 0.81 / 88199 is about 9.2e-6 and fails the limit of
      // 1e-5.
      energy += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 0.9f + 1e-4f) << name << " clips";
    EXPECT_GT(peak, 0.05f) << name << " is inaudible";
    EXPECT_GT(energy / static_cast<double>(s.size()), 1e-5) << name;
    // 88200 samples at this rate are two seconds.
    EXPECT_LT(s.size(), 44100u * 2) << name << " is too long for an effect";
    // Silent at both ends, so starting and stopping never clicks.
    EXPECT_LT(std::abs(s.front()), 1e-3f) << name;
    EXPECT_LT(std::abs(s.back()), 1e-3f) << name;
  }
}

TEST(SoundSynth, SameNameSameSamplesAndNamesSoundDifferent) {
  // Compared sample for sample, so any noise in an effect has to come out the same on each call.
  EXPECT_EQ(SoundSynth::Render("Explosion", 22050), SoundSynth::Render("Explosion", 22050));
  std::set<std::vector<float>> distinct;
  for (const std::string& name : SoundSynth::Names()) distinct.insert(SoundSynth::Render(name, 22050));
  // Equal renderings collapse into one entry of the set, so two effects that sound the same make
  // it smaller than the list of names.
  EXPECT_EQ(distinct.size(), SoundSynth::Names().size());
  // Durations follow the sample rate.
  EXPECT_NEAR(static_cast<double>(SoundSynth::Render("Shoot", 48000).size()) /
                  static_cast<double>(SoundSynth::Render("Shoot", 24000).size()),
              2.0, 0.01);
}

TEST(SoundSynth, ClipNamesFindTheirEffect) {
  struct Case {
    const char* clip;
    // Empty when no effect fits the clip.
    const char* effect;
  };
  const Case cases[] = {
      {"Shoot", "Shoot"},
      {"audio/sfx/left_step.ogg", "LeftStep"},
      {"audio/sfx/collectible_3.ogg", "Collectible3"},
      {"audio\\sfx\\Win-Sound.wav", "WinSound"},
      {"weapons/pistol_shot", "Shoot"},
      {"props/barrel_explode.ogg", "Explosion"},
      {"ui/coin_pickup.ogg", "Collectible1"},
      {"ambience/wind.ogg", ""},
      {"", ""},
  };
  // The cases cover folders with either slash, file endings, underscores, hyphens and capitals,
  // and names that match by meaning, such as barrel_explode for Explosion.
  for (const Case& c : cases) EXPECT_EQ(SoundSynth::NameFor(c.clip), c.effect) << c.clip;
}

TEST(SoundSynth, UnknownNamesAndBadRatesGiveNothing) {
  EXPECT_TRUE(SoundSynth::Render("NoSuchSound", 44100).empty());
  // A rate of zero leaves no samples to compute, and the answer is the same empty vector as for an
  // unknown name.
  EXPECT_TRUE(SoundSynth::Render("Shoot", 0).empty());
}

}  // namespace
