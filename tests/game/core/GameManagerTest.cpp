/*
 * Exercises the game manager's states together with the events, saved counters, analytics reports
 * and play clock that depend on them. The fixture subscribes a recorder before it loads the scene,
 * so announcements made while the manager is being created are caught too, and tests compare the
 * recorded strings to check which events came and in what order. Since creation raises events of
 * its own, tests usually clear the record after building and before the call they examine. The
 * later tests cover reloading, the run tally and waits measured in play time.
 */
#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Sequence.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ITrackLevels.h"
#include "game/services/RunTally.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using game::GameData;
using game::GameManager;
using game::GameStates;

namespace {

// Waits `seconds` of play time from Begin() and notes the game time it ended at.
class PlayTimeWaiter : public engine::Component {
 public:
  // Negative means that the wait has not ended yet; the test's loop steps the scene until this
  // changes.
  double endedAt = -1.0;
  void Begin(double seconds) { StartSequence(Wait(seconds)); }

 private:
  // The length is taken by value, so the coroutine keeps its own copy while it is suspended.
  engine::Sequence Wait(double seconds) {
    co_await GameManager::WaitPlayTime(seconds);
    // Runs only when the sequence resumes, so it notes the game time of the frame on which the
    // wait was over.
    endedAt = time().time;
  }
};

class TrackLevels : public engine::Component, public game::ITrackLevels {
 public:
  int total = 3;
  int TotalLevels() const override { return total; }
};

// A scene with the registry, the game manager and, optionally, a level system; the events are
// recorded in order.
class GameManagerTest : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  // Declared before the subscriptions and the scene, so it outlives the handlers that write to it
  // and the objects that raise the events.
  std::vector<std::string> events;
  std::vector<engine::Subscription> subscriptions;
  GameStates initState = GameStates::Idle;
  int totalLevels = -1;  // no level system
  Scene scene;

  void Listen() {
    // Drops the earlier handlers first; a second call would otherwise record each event twice.
    subscriptions.clear();
    subscriptions.push_back(GameManager::OnGameStateChange.Subscribe(
        [this](GameStates s) { events.push_back("state " + game::EnumName(s)); }));
    // Makes one handler per name. The inner lambda copies the pointer, which stays valid because
    // the names are string literals.
    auto log = [this](const char* name) { return [this, name] { events.push_back(name); }; };
    subscriptions.push_back(GameManager::OnLevelLoaded.Subscribe(log("loaded")));
    subscriptions.push_back(GameManager::OnLevelStarted.Subscribe(log("started")));
    subscriptions.push_back(GameManager::OnLevelComplete.Subscribe(log("complete")));
    subscriptions.push_back(GameManager::OnLevelFailed.Subscribe(log("failed")));
    subscriptions.push_back(GameManager::OnLevelPaused.Subscribe(log("paused")));
    subscriptions.push_back(GameManager::OnLevelResume.Subscribe(log("resume")));
  }

  // Set `initState` and `totalLevels` before calling this. It subscribes ahead of the load,
  // because the manager announces its state while it is being created, and a negative total leaves
  // the level system out.
  GameManager& Build() {
    Listen();
    scene.Load([this](Scene& s) {
      assets.AddRegistry(s);
      s.CreateObject("GameManager").AddComponent<GameManager>().initGameState = initState;
      if (totalLevels >= 0) s.CreateObject("LevelSystem").AddComponent<TrackLevels>().total = totalLevels;
    });
    return *GameManager::Instance();
  }
};

}  // namespace

TEST_F(GameManagerTest, CreationAnnouncesTheInitialStateOnceMoreAndSetsTheFrameSettings) {
  struct Case {
    GameStates init;
    std::vector<std::string> expected;
  };
  // Idle is announced once and PathSelection twice: starting in a state other than Idle is a
  // change of its own, on top of the announcement that creation makes.
  for (const Case& c : {Case{GameStates::Idle, {"state Idle"}},
                        Case{GameStates::PathSelection, {"state PathSelection", "state PathSelection"}}}) {
    SCOPED_TRACE(game::EnumName(c.init));
    events.clear();
    scene.Clear();
    initState = c.init;
    GameManager& gm = Build();
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(gm.GameState(), c.init);
    EXPECT_EQ(scene.time().targetFrameRate, 60);
    EXPECT_TRUE(scene.time().runInBackground);
  }
}

TEST_F(GameManagerTest, CreationClearsThePauseFlagAndResetsTheRunData) {
  // The flag is static and so can still be set from an earlier game when a new manager is created.
  GameManager::isGamePause = true;
  services.store.SetFloat("ResourceAmountGems", 30.0f);
  services.store.SetInt("CurrentGameLevel", 2);
  Build();
  EXPECT_FALSE(GameManager::isGamePause);
  EXPECT_FALSE(services.store.HasKey("ResourceAmountGems"));
  // Unlike the gems, the level reached is progress that survives the reset of the run data.
  EXPECT_EQ(GameData::CurrentGameLevel(), 2);
}

TEST_F(GameManagerTest, SettingTheCurrentStateRaisesNothingAndHandlersSeeTheNewValue) {
  GameManager& gm = Build();
  events.clear();
  gm.SetGameState(GameStates::Idle);
  EXPECT_TRUE(events.empty());
  GameStates seen = GameStates::Idle;
  // The handler asks the manager and ignores its argument, which proves that the new state is
  // stored before the event is raised.
  auto sub = GameManager::OnGameStateChange.Subscribe([&](GameStates) { seen = gm.GameState(); });
  gm.SetGameState(GameStates::Transitioning);
  EXPECT_EQ(seen, GameStates::Transitioning);
}

TEST_F(GameManagerTest, PausingTwiceThenResumingOnceStaysPaused) {
  GameManager& gm = Build();
  gm.SetGameState(GameStates::Playing);
  events.clear();
  gm.PauseTheGame();
  // The second pause finds the game already paused and remembers Paused as the state to return to.
  // The single resume therefore clears the flag and raises its event without a change of state.
  gm.PauseTheGame();
  EXPECT_EQ(gm.OnPauseGameState(), GameStates::Paused);
  gm.ResumeTheGame();
  EXPECT_EQ(gm.GameState(), GameStates::Paused);
  EXPECT_FALSE(GameManager::isGamePause);
  EXPECT_EQ(events, (std::vector<std::string>{"state Paused", "paused", "paused", "resume"}));
}

// A room that completes under a level-up's perk choice opens the path selection while the game
// is paused; the choice's resume must not send the game back to playing a room that is over.
TEST_F(GameManagerTest, ResumingAfterTheStateMovedOnWhilePausedKeepsTheNewState) {
  GameManager& gm = Build();
  gm.SetGameState(GameStates::Playing);
  gm.PauseTheGame();
  gm.SetGameState(GameStates::PathSelection);
  events.clear();
  gm.ResumeTheGame();
  EXPECT_EQ(gm.GameState(), GameStates::PathSelection);
  EXPECT_FALSE(GameManager::isGamePause);
  // No state entry here: a resume puts the remembered state back only if the state is still
  // Paused, though it clears the flag either way.
  EXPECT_EQ(events, (std::vector<std::string>{"resume"}));
}

TEST_F(GameManagerTest, PauseAndResumeReturnToTheRememberedState) {
  GameManager& gm = Build();
  gm.SetGameState(GameStates::Playing);
  events.clear();
  gm.PauseTheGame();
  EXPECT_TRUE(GameManager::isGamePause);
  gm.ResumeTheGame();
  EXPECT_EQ(gm.GameState(), GameStates::Playing);
  // In both directions the state changes first and the pause or resume event follows, so handlers
  // of the latter already see the new state.
  EXPECT_EQ(events, (std::vector<std::string>{"state Paused", "paused", "state Playing", "resume"}));
}

TEST_F(GameManagerTest, LevelCompletedAdvancesTheSavedCounters) {
  struct Case {
    int highest, current, total;
    int expectedHighest, expectedCurrent;
  };
  // The current level goes up by one. The highest is first limited to the total, if there is one,
  // and then raised to the new current level: 5, 2, 3 gives min(5, 3) = 3 against 2 + 1 = 3, so 3;
  // and 1, 4, 3 gives 1 against 5, so 5, beyond the total.
  for (const Case& c : {Case{5, 2, 3, 3, 3}, Case{2, 2, 3, 3, 3}, Case{0, 0, 3, 1, 1}, Case{1, 4, 3, 5, 5},
                        Case{9, 2, -1, 9, 3},  // -1: no level system, the highest is not clamped
                        // A saved counter at the largest int stays there instead of overflowing.
                        Case{INT_MAX, INT_MAX, -1, INT_MAX, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << c.highest << "/" << c.current << "/" << c.total);
    scene.Clear();
    totalLevels = c.total;
    GameManager& gm = Build();
    GameData::SetHighestGameLevel(c.highest);
    services.store.SetInt("CurrentGameLevel", c.current);
    events.clear();
    // Building the scene and earlier cases may have left reports behind; clearing them leaves only
    // the one from the completion.
    services.analytics.reports.clear();
    gm.LevelCompleted();
    EXPECT_EQ(GameData::HighestGameLevel(), c.expectedHighest);
    EXPECT_EQ(GameData::CurrentGameLevel(), c.expectedCurrent);
    EXPECT_EQ(gm.GameState(), GameStates::GameComplete);
    EXPECT_EQ(events, (std::vector<std::string>{"state GameComplete", "complete"}));
    EXPECT_EQ(services.analytics.reports, (std::vector<std::string>{"level_completed"}));
  }
}

TEST_F(GameManagerTest, StartLevelReportsTheOneBasedLevelNumber) {
  GameManager& gm = Build();
  GameStates stateAtReport = GameStates::Idle;
  // Notes the state at the moment of the report, to show that Playing is already set when the
  // analytics hear of the start.
  services.analytics.onReport = [&](const std::string&) { stateAtReport = gm.GameState(); };
  events.clear();
  gm.StartLevel();
  EXPECT_EQ(services.analytics.reports.back(), "level_started 1");
  EXPECT_EQ(stateAtReport, GameStates::Playing);
  EXPECT_EQ(events, (std::vector<std::string>{"state Playing", "started"}));
  services.store.SetInt("CurrentGameLevel", 4);
  gm.StartLevel();  // again: no state change, still started and reported
  EXPECT_EQ(services.analytics.reports.back(), "level_started 5");
  EXPECT_EQ(events.back(), "started");
  // The saved counter starts at zero and the report adds one, so 0 is reported as 1 and 4 as 5. At
  // the largest int the addition must stop there and not overflow.
  services.store.SetInt("CurrentGameLevel", INT_MAX);
  gm.StartLevel();
  EXPECT_EQ(services.analytics.reports.back(), "level_started 2147483647");
}

TEST_F(GameManagerTest, LevelFailedReportsBeforeTheStateChanges) {
  GameManager& gm = Build();
  gm.SetGameState(GameStates::Playing);
  events.clear();
  // Writes the reports into the same list as the events, which makes their relative order visible.
  services.analytics.onReport = [&](const std::string& r) { events.push_back("report " + r); };
  gm.LevelFailed();
  EXPECT_EQ(events, (std::vector<std::string>{"report level_failed Death", "state GameOver", "failed"}));
}

TEST_F(GameManagerTest, LoadLevelOnlyRaisesItsEvent) {
  GameManager& gm = Build();
  events.clear();
  gm.LoadLevel();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  EXPECT_EQ(gm.GameState(), GameStates::Idle);
}

TEST_F(GameManagerTest, FirstFrameStartsAnalyticsAndSubscribesTheRoomObjectsHandler) {
  Listen();
  Ref<GameObject> room, hud;
  scene.Load([&](Scene& s) {
    assets.AddRegistry(s);
    auto& gm = s.CreateObject("GameManager").AddComponent<GameManager>();
    GameObject& r = s.CreateObject("Room");
    GameObject& h = s.CreateObject("Hud");
    r.SetActive(false);
    h.SetActive(false);
    room = &r;
    hud = &h;
    // The empty reference in the middle checks that a missing object is skipped and the one after
    // it is still reached.
    gm.roomGameplayObjects = {room, Ref<GameObject>(), hud};
  });
  GameManager& gm = *GameManager::Instance();
  EXPECT_TRUE(services.analytics.reports.empty());
  // Before the first frame nobody switches them on.
  gm.SetGameState(GameStates::Playing);
  EXPECT_FALSE(room->ActiveSelf());
  // The first frame starts the analytics and subscribes the handler that switches the room objects
  // on.
  scene.Step();
  EXPECT_EQ(services.analytics.reports, (std::vector<std::string>{"start"}));
  struct Case {
    GameStates state;
    bool on;
  };
  for (const Case& c :
       {Case{GameStates::Paused, false}, Case{GameStates::GameOver, false}, Case{GameStates::PathSelection, true},
        Case{GameStates::Transitioning, false}, Case{GameStates::Playing, true}}) {
    // Both objects are switched off before each case, so being active afterwards can come only
    // from the handler. Playing and PathSelection switch them on; the other states leave them off.
    room->SetActive(false);
    hud->SetActive(false);
    gm.SetGameState(c.state);
    EXPECT_EQ(room->ActiveSelf(), c.on) << game::EnumName(c.state);
    EXPECT_EQ(hud->ActiveSelf(), c.on) << game::EnumName(c.state);
  }
}

TEST_F(GameManagerTest, ReloadRebuildsEveryObjectAndRunsTheCreationStepsAgain) {
  GameManager& first = Build();
  scene.Step();
  // This handle turns false when the manager is destroyed, which the plain reference could not
  // show.
  Ref<GameManager> old(&first);
  first.SetGameState(GameStates::Playing);
  services.store.SetFloat("ResourceAmountGems", 4.0f);
  first.ReloadGame();
  // Between steps the reload is finished when the call returns. The old manager is gone by now, so
  // `first` must not be used from here on.
  EXPECT_FALSE(old);
  GameManager* now = GameManager::Instance();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->GameState(), GameStates::Idle);
  EXPECT_FALSE(services.store.HasKey("ResourceAmountGems"));
  scene.Step();
  // The second "start" comes from the new manager, whose own first frame has just run.
  EXPECT_EQ(services.analytics.reports, (std::vector<std::string>{"start", "start"}));
  // The old manager's handler went with it: only the new one reacts.
  Listen();
  events.clear();
  now->SetGameState(GameStates::Paused);
  EXPECT_EQ(events, (std::vector<std::string>{"state Paused"}));
}

TEST_F(GameManagerTest, ReloadRequestedDuringAStepWaitsForItsEnd) {
  GameManager& gm = Build();
  Ref<GameManager> old(&gm);
  struct Trigger : engine::Component {
    GameManager* gm = nullptr;
    void Update() override {
      if (gm) gm->ReloadGame();
      // Makes the trigger fire once. The write also relies on the reload being put off, since the
      // reload destroys this component along with the rest of the scene.
      gm = nullptr;
    }
  };
  scene.CreateObject("Trigger").AddComponent<Trigger>().gm = &gm;
  scene.Step();
  // The reload requested inside the step has been carried out by the time Step() returns.
  EXPECT_FALSE(old);
  EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, MoveToNextLevelKeepsTheAdvancedLevelAndWipesTheRun) {
  totalLevels = 3;
  GameManager& gm = Build();
  gm.StartLevel();
  services.store.SetFloat("ResourceAmountCoins", 40.5f);
  services.store.SetFloat("ResourceAmountXP", 7.0f);
  gm.LevelCompleted();
  gm.MoveToNextLevel();
  EXPECT_EQ(GameData::CurrentGameLevel(), 1);
  EXPECT_EQ(GameData::HighestGameLevel(), 1);
  // Coins are carried over to the next level without their fraction, 40.5 becoming 40, while the
  // XP belongs to the run and is removed.
  EXPECT_FLOAT_EQ(services.store.GetFloat("ResourceAmountCoins"), 40.0f);
  EXPECT_FALSE(services.store.HasKey("ResourceAmountXP"));
  // Asks for the instance again, because the manager behind `gm` does not have to survive the move
  // to the next level.
  EXPECT_EQ(GameManager::Instance()->GameState(), GameStates::Idle);
}

TEST_F(GameManagerTest, AScreenThatPausesWhenPlayBeginsDoesSoBeforeTheLevelStartGoesOn) {
  GameManager& gm = Build();
  // Subscribed after the recorder, like a screen that pauses the game as it opens.
  auto pauser = GameManager::OnGameStateChange.Subscribe([&](GameStates s) {
    if (s == GameStates::Playing) gm.PauseTheGame();
  });
  GameStates stateAtReport = GameStates::Idle;
  services.analytics.onReport = [&](const std::string&) { stateAtReport = gm.GameState(); };
  events.clear();
  gm.StartLevel();
  // The pause happens inside the handler for Playing, so both of its entries come before
  // "started": StartLevel goes on only after the handlers have returned.
  EXPECT_EQ(events, (std::vector<std::string>{"state Playing", "state Paused", "paused", "started"}));
  EXPECT_EQ(stateAtReport, GameStates::Paused);
  EXPECT_EQ(gm.GameState(), GameStates::Paused);
  EXPECT_TRUE(GameManager::isGamePause);
  // The pause remembered the state it interrupted: closing the screen returns to play.
  EXPECT_EQ(gm.OnPauseGameState(), GameStates::Playing);
  // Released before resuming, since the return to Playing would otherwise make this handler pause
  // the game again at once.
  pauser.Reset();
  gm.ResumeTheGame();
  EXPECT_EQ(gm.GameState(), GameStates::Playing);
  EXPECT_FALSE(GameManager::isGamePause);
}

// The run tally counts each level once however often it is started (the node flow starts it
// again at every room), with its outcome and the game seconds it took; an end after the level
// has already ended (a fall after the win) is not counted again.
TEST_F(GameManagerTest, TheRunTallyCountsEachLevelOnceWithItsOutcomeAndSeconds) {
  game::RunTally tally;
  // Installs the tally for this scope. Declared after it, the guard is destroyed first and never
  // outlasts the tally it refers to.
  game::ScopedRunTally installed(tally);
  GameManager& gm = Build();
  GameData::SetCurrentGameLevel(0);
  gm.StartLevel();
  scene.RunFor(2.0);
  gm.StartLevel();
  scene.RunFor(1.0);
  gm.LevelCompleted();
  // The level has already ended with a win, so this failure must add neither to the count nor to
  // the list of seconds.
  gm.LevelFailed();
  gm.StartLevel();
  scene.RunFor(0.5);
  gm.LevelFailed();

  // Three calls to StartLevel make two levels, because the second one falls within a level that is
  // still running.
  EXPECT_EQ(tally.Get("levelsStarted"), 2);
  EXPECT_EQ(tally.Get("levelsCompleted"), 1);
  EXPECT_EQ(tally.Get("levelsFailed"), 1);
  const nlohmann::json* seconds = tally.List("levelSeconds");
  ASSERT_NE(seconds, nullptr);
  ASSERT_EQ(seconds->size(), 2u);
  EXPECT_EQ((*seconds)[0]["level"], 1);
  EXPECT_EQ((*seconds)[0]["outcome"], "completed");
  // Measured from the first start and not from the repeated one: 2.0 + 1.0 = 3.0 s.
  EXPECT_NEAR((*seconds)[0]["seconds"].get<double>(), 3.0, 0.02);
  // The completion moved the saved counter on: the second start is level 2.
  EXPECT_EQ((*seconds)[1]["level"], 2);
  EXPECT_EQ((*seconds)[1]["outcome"], "failed");
  EXPECT_NEAR((*seconds)[1]["seconds"].get<double>(), 0.5, 0.02);
}

// Play time stands still while the game is paused: a wait of play time is lengthened by the
// pauses within it and is never over while one lasts; without a pause it ends as a wait of game
// time does.
TEST_F(GameManagerTest, AWaitOfPlayTimeHoldsWhileTheGameIsPaused) {
  struct Case {
    const char* name;
    double seconds;
    double pauseAt, resumeAt;  // after the wait began; no pause when pauseAt < 0
    double endsAt;
  };
  const double step = 1.0 / 60.0;
  // The end is the length plus the pause if the pause begins before the wait is over: 2 + 3 = 5. A
  // pause from 1.9 to 10 leaves 0.1 s to go, so 10.1. A wait of no length cannot end in a pause
  // either and finishes one step after the resume.
  for (const Case& c :
       {Case{"no pause", 2.0, -1.0, -1.0, 2.0}, Case{"a pause within", 2.0, 0.5, 3.5, 5.0},
        Case{"the end falls in the pause", 2.0, 1.9, 10.0, 10.1}, Case{"a pause after the end", 2.0, 2.5, 4.0, 2.0},
        Case{"paused from the start", 2.0, 0.0, 1.0, 3.0},
        Case{"no length, paused from the start", 0.0, 0.0, 1.0, 1.0 + step}}) {
    SCOPED_TRACE(c.name);
    scene.Clear();
    GameManager& gm = Build();
    gm.SetGameState(GameStates::Playing);
    PlayTimeWaiter& waiter = scene.CreateObject("Waiter").AddComponent<PlayTimeWaiter>();
    scene.Step();
    const double start = scene.time().time;
    // Paused before the wait begins; pauses at a later time are started inside the loop.
    if (c.pauseAt == 0.0) gm.PauseTheGame();
    waiter.Begin(c.seconds);
    const double playBefore = gm.PlayTime();
    // The limit of 12 s lies beyond the longest case, 10.1 s, and stops the loop if a wait never
    // ends.
    while (scene.time().time - start < 12.0 && waiter.endedAt < 0.0) {
      const double t = scene.time().time - start;
      // The small addend absorbs the rounding of summed steps, which could otherwise delay the
      // pause by a frame. The test against `resumeAt` keeps the game from being paused again once
      // it has resumed.
      if (c.pauseAt > 0.0 && t + 1e-9 >= c.pauseAt && !GameManager::isGamePause && t < c.resumeAt) gm.PauseTheGame();
      if (c.pauseAt >= 0.0 && t + 1e-9 >= c.resumeAt && GameManager::isGamePause) gm.ResumeTheGame();
      scene.Step();
    }
    ASSERT_GE(waiter.endedAt, 0.0);
    // A wait can end only on a frame, so it may miss the ideal time by one step; the factor of
    // 1.01 leaves room for rounding.
    EXPECT_NEAR(waiter.endedAt - start, c.endsAt, step * 1.01);
    // A pause counts only if it begins before the wait ends. The one at 2.5 s comes after the end
    // at 2.0 s and so takes nothing off.
    const double paused = c.pauseAt >= 0.0 && c.pauseAt < c.endsAt ? c.resumeAt - c.pauseAt : 0.0;
    // The play clock must have left out exactly the pause: in the case that ends at 10.1 s, 10.1 -
    // 8.1 = 2.0 s of play time.
    EXPECT_NEAR(gm.PlayTime() - playBefore, waiter.endedAt - start - paused, step * 1.01);
  }
}
