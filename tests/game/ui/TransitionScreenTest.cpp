/*
 * Follows the transition overlay through its fade in, hold and fade out by recording its three
 * static events with the scene time at which they arrive. Parameterised cases check the phase
 * lengths, and further tests close the overlay midway, restart it from inside its own event and
 * run it without an image. The last tests add the travel screen and a level manager, where
 * arriving in a room shows the overlay and the end of its hold starts the level. Fixtures must set
 * their build function before BuildFade, which extends it and then builds the scene.
 */
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelNode.h"
#include "game/rooms/RoomData.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/TransitioningScreen.h"
#include "tests/game/ui/UiTestScene.h"

using game::eScreen;
using game::GameStates;
using game::TransitionScreen;
using State = game::TransitionScreen::TransitionState;

namespace {

// One frame at sixty per second. The event times are allowed 2.5 such frames, about 0.042 seconds,
// because an event can only be raised on a step and not exactly at a phase's end.
constexpr double kFrame = 1.0 / 60.0;

// The transition overlay in its own canvas; the phase events are recorded with their time.
class TransitionTest : public uitest::UiScene {
 protected:
  TransitionScreen* fade = nullptr;
  std::vector<std::pair<std::string, double>> events;
  std::vector<engine::Subscription> subscriptions;

  void BuildFade() {
    // A copy of the earlier build function, captured by value. Calling the member itself from the
    // new function would make it call itself without end.
    auto previous = build;
    build = [this, previous](engine::Scene& s) {
      if (previous) previous(s);
      fade = &Screen<TransitionScreen>(s, Canvas(s, "Fade"), "Fade");
      fade->m_Screen = eScreen::Transition;
      fade->m_pauseGame = false;
    };
    Build();
    // Returns a handler for one event name; the time is read when the event arrives, not when the
    // handler is made.
    auto record = [this](const char* name) { return [this, name] { events.emplace_back(name, scene.time().time); }; };
    subscriptions.push_back(TransitionScreen::OnFadeInComplete.Subscribe(record("in")));
    subscriptions.push_back(TransitionScreen::OnHoldDurationComplete.Subscribe(record("hold")));
    subscriptions.push_back(TransitionScreen::OnTransitionComplete.Subscribe(record("done")));
    scene.Step();
  }

  float Alpha() const { return fade->gameObject().GetComponent<engine::Image>()->Alpha(); }
};

struct PhaseCase {
  const char* name;
  game::ScreenParameters parameters;
  // The expected phase lengths in seconds, kept apart from the parameters because parameters left
  // out fall back to defaults.
  double fadeIn, hold, fadeOut;
  friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
};

class TransitionPhases : public TransitionTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TransitionPhases, RaisesItsThreeEventsAtThePhaseEndsAndThenCloses) {
  const PhaseCase& c = GetParam();
  BuildFade();
  const double start = scene.time().time;
  screens->ShowScreen(eScreen::Transition, false, c.parameters);
  EXPECT_EQ(fade->GetCurrentState(), State::FadingIn);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);

  // Samples the middle of the phases. With 0.5, 2 and 1 seconds the checks fall at 0.25, halfway
  // through the fade in, and at 1.5, halfway through the hold from 0.5 to 2.5. The last run ends
  // at 3.6, just past the end at 3.5.
  scene.RunFor(c.fadeIn * 0.5);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  scene.RunFor(c.fadeIn * 0.5 + c.hold * 0.5);
  EXPECT_EQ(fade->GetCurrentState(), State::Holding);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  scene.RunFor(c.hold * 0.5 + c.fadeOut + 0.1);

  ASSERT_EQ(events.size(), 3u);
  // Each event is due at the sum of the phases so far: 0.5, 2.5 and 3.5 seconds for the lengths
  // 0.5, 2 and 1.
  const double expected[3] = {c.fadeIn, c.fadeIn + c.hold, c.fadeIn + c.hold + c.fadeOut};
  const char* names[3] = {"in", "hold", "done"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].first, names[i]);
    EXPECT_NEAR(events[i].second - start, expected[i], 2.5 * kFrame) << names[i];
  }
  EXPECT_FALSE(fade->IsOpen());
  EXPECT_EQ(fade->GetCurrentState(), State::Idle);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

// Parameters are taken by position as fade in, hold and fade out, and those left out count as one
// second each.
INSTANTIATE_TEST_SUITE_P(Parameters, TransitionPhases,
                         ::testing::Values(PhaseCase{"Defaults", {}, 1.0, 1.0, 1.0},
                                           PhaseCase{"FadeInAndHoldGiven", {0.5f, 2.0f}, 0.5, 2.0, 1.0},
                                           PhaseCase{"AllThreeGiven", {0.25f, 0.5f, 0.75f}, 0.25, 0.5, 0.75},
                                           // Only floats count: a double and an int leave the defaults.
                                           PhaseCase{"OtherTypesIgnored", {0.5, 2}, 1.0, 1.0, 1.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TransitionTest, ClosingMidwayStopsIt) {
  BuildFade();
  screens->ShowScreen(eScreen::Transition);
  // By 1.5 seconds the one-second fade in is over and the hold is half done, so only the first
  // event has been raised.
  scene.RunFor(1.5);
  ASSERT_EQ(events.size(), 1u);
  screens->HideScreen(eScreen::Transition);
  EXPECT_EQ(fade->GetCurrentState(), State::Idle);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  // Runs well past the end of the full three seconds, so a phase that was still counting would add
  // an event.
  scene.RunFor(3.0);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_FALSE(fade->IsRunning());
}

TEST_F(TransitionTest, AListenerThatRestartsTheTransitionAtTheHoldGetsOneCleanRun) {
  BuildFade();
  bool restarted = false;
  subscriptions.push_back(TransitionScreen::OnHoldDurationComplete.Subscribe([&] {
    // The restarted run raises the hold event again, so without this flag the handler would
    // restart the transition for ever.
    if (restarted) return;
    restarted = true;
    fade->StartTransition(0.0f, 0.0f, 0.5f);
  }));
  screens->ShowScreen(eScreen::Transition);
  // The restart comes at the end of the hold, at about 2 seconds. With no fade in and no hold it
  // goes straight to a half-second fade out, which is under way at 2.2 and over by 2.8.
  scene.RunFor(2.2);
  EXPECT_EQ(fade->GetCurrentState(), State::FadingOut);
  scene.RunFor(0.6);
  std::vector<std::string> names;
  for (const auto& e : events) names.push_back(e.first);
  // The single "done" shows that the first run did not carry on beside the second. "hold" comes
  // before the second "in" because the recording handler was subscribed before the restarting one.
  EXPECT_EQ(names, (std::vector<std::string>{"in", "hold", "in", "hold", "done"}));
  EXPECT_FALSE(fade->IsOpen());
}

TEST_F(TransitionTest, WithoutAnImageNothingStarts) {
  BuildFade();
  engine::Image* image = fade->gameObject().GetComponent<engine::Image>();
  // Clearing the field alone would leave an image component on the object to be found again, so
  // the component is destroyed as well, and a step passes before the screen is shown.
  fade->transitionImage = nullptr;
  scene.Destroy(*image);
  scene.Step();
  screens->ShowScreen(eScreen::Transition);
  EXPECT_FALSE(fade->IsRunning());
  scene.RunFor(4.0);
  EXPECT_TRUE(events.empty());
}

// The travel screen of Transitioning, with the level manager's stand-in.
class TravelTest : public TransitionTest {
 protected:
  game::TransitioningScreen* travel = nullptr;
  game::LevelManager* level = nullptr;
  game::LevelData levelData;
  game::RoomData room;
  int started = 0;

  void BuildTravel() {
    build = [this](engine::Scene& s) {
      level = &s.CreateObject("LevelManager").AddComponent<game::LevelManager>();
      travel = &Screen<game::TransitioningScreen>(s, Canvas(s, "States"), "Travel");
      travel->m_Screen = GameStates::Transitioning;
      travel->m_pauseGame = false;
    };
    // Must come after the build function is set, so that the travel screen and the level manager
    // are created before the overlay in the same scene.
    BuildFade();
    subscriptions.push_back(game::GameManager::OnLevelStarted.Subscribe([this] { ++started; }));
    game->SetGameState(GameStates::Transitioning);
    ASSERT_TRUE(travel->IsOpen());
  }
};

TEST_F(TravelTest, ArrivingInARoomFadesAndStartsTheLevelOnceAtTheHold) {
  BuildTravel();
  // The player object stands in the room of a joined-room node.
  game::LevelNode& node = levelData.AddNode("n", "Junction", game::NodeType::JoinedRoom);
  node.joinedRoom = &room;
  level->currentLevel = &levelData;
  level->progress.isInRoom = true;
  // Makes sure that the hand-made level really counts as being in a room; otherwise the arrival
  // would do nothing and the later failures would mislead.
  ASSERT_EQ(level->GetCurrentRoom(), &room);
  game::LevelManager::OnPlayerReachRoom.Raise();
  EXPECT_TRUE(fade->IsOpen());
  // The default hold ends at 2 seconds: at 1.5 the game still waits, and at 2.1 the level has
  // started.
  scene.RunFor(1.5);
  EXPECT_EQ(game->GameState(), GameStates::Transitioning);
  scene.RunFor(0.6);
  EXPECT_EQ(game->GameState(), GameStates::Playing);
  EXPECT_EQ(started, 1);

  // A later fade (a room's completion) does not start the level again.
  game->SetGameState(GameStates::Transitioning);
  // The first overlay ends at about 3 seconds, so this wait, up to 3.1, lets it close before it is
  // shown again.
  scene.RunFor(1.0);
  screens->ShowScreen(eScreen::Transition);
  // Covers the whole second transition, including its hold event, so a handler left over from the
  // first arrival would raise the count to 2.
  scene.RunFor(3.5);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(game->GameState(), GameStates::Transitioning);
}

TEST_F(TravelTest, AnArrivalOutsideARoomDoesNothing) {
  BuildTravel();
  // The level manager is left as created, with no level and no room set, so the event alone must
  // not open the overlay.
  game::LevelManager::OnPlayerReachRoom.Raise();
  EXPECT_FALSE(fade->IsOpen());
  scene.RunFor(3.5);
  EXPECT_EQ(started, 0);
}

}  // namespace
