/*
 * Checks which play and stop requests a sound source sends to the audio backend as its fields, its
 * object and the global mute change. The fixture installs a recording backend, and the tests read
 * the requests back: Calls gives plays and stops in order, Played only the plays. The source sits
 * on a real object in a scene, because switching off and destruction reach it through that object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"

using engine::Audio;
using engine::AudioSource;
using engine::RecordingAudioBackend;
using Kind = engine::RecordingAudioBackend::Call::Kind;

namespace {

// Member order matters. The backend is built before it is installed, and the scene comes last, so
// on teardown the source goes first, while the recording backend still exists and is still
// installed.
struct AudioFixture : ::testing::Test {
  RecordingAudioBackend backend;
  engine::ScopedAudioBackend installed{backend};
  engine::Scene scene;
  engine::GameObject& go = scene.CreateObject("speaker");
  AudioSource& source = go.AddComponent<AudioSource>();
};

}  // namespace

TEST(AudioBackendTest, NullUntilInstalledAndScopedInstallsRestore) {
  // The cast gives null for another backend type, so this also fails if an earlier test left its
  // own backend installed.
  EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&Audio::Backend()), nullptr);
  engine::Scene scene;
  AudioSource& s = scene.CreateObject().AddComponent<AudioSource>();
  EXPECT_TRUE(s.PlayOneShot("Shoot"));  // plays nowhere, harmlessly
  EXPECT_FALSE(s.IsPlaying());
  RecordingAudioBackend outer, inner;
  {
    engine::ScopedAudioBackend a(outer);
    {
      engine::ScopedAudioBackend b(inner);
      EXPECT_EQ(&Audio::Backend(), &inner);
    }
    // Leaving the inner scope brings back the outer backend, not the null one: installs nest like
    // a stack.
    EXPECT_EQ(&Audio::Backend(), &outer);
  }
  EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&Audio::Backend()), nullptr);
}

TEST_F(AudioFixture, OneShotsMixAndTakeTheSourceSettingsAtTheCall) {
  go.transform().SetPosition(glm::vec3(1, 2, 3));
  source.volume = 0.5f;
  source.spatialBlend = 1.0f;
  source.pitch = 1.5f;
  EXPECT_TRUE(source.PlayOneShot("Explosion"));
  // Changed between the two shots to show that the first keeps the pitch it was started with, 1.5.
  source.pitch = 1.0f;
  EXPECT_TRUE(source.PlayOneShot("Buy", 0.1f));
  const auto played = backend.Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "Explosion");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.5f);
  EXPECT_EQ(played[0].position, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(played[0].spatialBlend, 1.0f);
  EXPECT_FALSE(played[0].loop);
  // The source's volume times the scale of the call: 0.5 × 0.1 = 0.05.
  EXPECT_FLOAT_EQ(played[1].volume, 0.05f);
  EXPECT_FLOAT_EQ(played[1].pitch, 1.0f);
}

TEST_F(AudioFixture, VolumesStayInRangeAndEmptyNamesPlayNothing) {
  struct Case {
    float volume, scale, expected;
  };
  // The last case shows that the source volume is limited before it is scaled: 2 becomes 1, and 1
  // × 0.25 = 0.25, whereas scaling first would give 0.5. A volume that is not a number counts as
  // silence.
  const Case cases[] = {{1.0f, 2.0f, 1.0f}, {0.5f, -1.0f, 0.0f}, {std::nanf(""), 1.0f, 0.0f}, {2.0f, 0.25f, 0.25f}};
  for (const Case& c : cases) {
    source.volume = c.volume;
    source.PlayOneShot("Hit", c.scale);
    EXPECT_FLOAT_EQ(backend.Played().back().volume, c.expected);
  }
  // Comparing the number of calls, not of plays, also rules out a stray stop from the refused
  // requests.
  const std::size_t before = backend.Calls().size();
  EXPECT_FALSE(source.PlayOneShot(""));
  EXPECT_EQ(AudioSource::PlayClipAtPoint("", glm::vec3(0.0f)), 0u);
  source.Play();  // no clip set
  EXPECT_EQ(backend.Calls().size(), before);
}

TEST_F(AudioFixture, PlayRestartsItsClipAndStopEndsEverythingItStarted) {
  source.clip = "Flamethrower";
  source.loop = true;
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.Play();  // restarts: the first voice stops
  source.PlayOneShot("Hit");
  source.PlayOneShot("Hit");
  // Ends the newest voice as if its sound had run out, so Stop must leave it alone. Of the three
  // voices alive before this, the looping clip and the first Hit remain, which gives the two stops
  // that close the expected list.
  backend.Finish(backend.Calls().back().voice);  // the last shot ran out by itself
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());

  std::vector<std::pair<Kind, std::string>> seen;
  for (const auto& c : backend.Calls()) seen.emplace_back(c.kind, c.kind == Kind::Play ? c.request.clip : "");
  const std::vector<std::pair<Kind, std::string>> expected = {{Kind::Play, "Flamethrower"},
                                                              {Kind::Stop, ""},
                                                              {Kind::Play, "Flamethrower"},
                                                              {Kind::Play, "Hit"},
                                                              {Kind::Play, "Hit"},
                                                              {Kind::Stop, ""},
                                                              {Kind::Stop, ""}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(backend.Played()[0].loop);
}

TEST_F(AudioFixture, SwitchingOffOrDestroyingStopsItsSoundsButNotPointSounds) {
  source.clip = "Engine";
  source.loop = true;
  source.Play();
  // The voice is kept to ask about at the end: no source owns it, so neither switching the object
  // off nor destroying it may stop it.
  const engine::AudioVoice atPoint = AudioSource::PlayClipAtPoint("Fly", glm::vec3(4, 0, 0), 0.5f);
  EXPECT_FLOAT_EQ(backend.Played().back().spatialBlend, 1.0f);
  EXPECT_EQ(backend.Played().back().position, glm::vec3(4, 0, 0));
  go.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());

  source.playOnAwake = true;
  go.SetActive(true);  // plays its clip again when switched on
  EXPECT_TRUE(source.IsPlaying());
  scene.Destroy(go);
  // Destroy leaves the object pending; the step carries the destruction out, and only then can the
  // stop be checked.
  scene.Step();
  EXPECT_EQ(backend.Calls().back().kind, Kind::Stop);
  EXPECT_TRUE(backend.IsPlaying(atPoint));
}

TEST_F(AudioFixture, WhileMutedNoSoundStartsAndWhatPlaysGoesOn) {
  source.clip = "Engine";
  source.loop = true;
  source.Play();
  Audio::SetMuted(true);
  EXPECT_FALSE(source.PlayOneShot("Shoot"));
  source.Play();  // not restarted while muted
  EXPECT_EQ(AudioSource::PlayClipAtPoint("Explosion", glm::vec3(0.0f)), 0u);
  EXPECT_TRUE(source.IsPlaying());
  // The mute is set on Audio, not on the source, so it must be lifted before the next shot, and
  // would otherwise reach later tests.
  Audio::SetMuted(false);
  EXPECT_TRUE(source.PlayOneShot("Shoot"));
  const auto played = backend.Played();
  // Two plays in all: the Play made while muted neither restarted the engine sound nor was held
  // back for later.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "Engine");
  EXPECT_EQ(played[1].clip, "Shoot");
}
