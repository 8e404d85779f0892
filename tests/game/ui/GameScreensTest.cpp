/*
 * Plays through the complete game scene, built from the shipped content, and checks which screen,
 * camera and settings result from taps, keys and state changes. The fixture loads the content,
 * builds the scene and steps it once; its helpers find objects by name and turn a tap or key press
 * into two frames of input. Tests then wait for fades to end before they tap again or read the
 * result. Settings, resources and progress live in the services' store, which a scene reload
 * leaves in place, so tests can also check what survives one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/ResourcesTypes.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/ITalentCatalogue.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenBaseGameState.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using game::GameManager;
using game::GameStates;
using game::HUDBottomMenuSelection;

namespace {

// The game scene built from the game's content, driven through the pointer and the keys the way
// a player (or the front end) would.
class GameScreensTest : public ::testing::Test {
 protected:
  gametest::Services services;
  // Declared before the scene so that it outlives it: the load function keeps a reference to this
  // fixture and reads the content from it.
  game::GameContent content;
  engine::Scene scene;
  engine::Input* input = nullptr;

  void SetUp() override {
    engine::content::ContentDiagnostics d;
    // A fatal failure in SetUp keeps the test body from running, so no test works on a scene that
    // was never built.
    ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
    // Two known talents replace the shipped list, so tests can rely on the saved keys made from
    // the names Health and Armor.
    content.talents.allPerks = {game::TalentData{"Health"}, game::TalentData{"Armor"}};
    input = &engine::Input::Of(scene);
    scene.Load([this](engine::Scene& s) { game::BuildGameScene(s, content); });
    scene.Step();
  }

  GameManager& Game() { return *GameManager::Instance(); }

  // The object of that name, switched on or not.
  GameObject& Named(const std::string& name) {
    // After a reload an old object may still be listed beside its replacement of the same name, so
    // those marked for destruction are passed over. The first match wins, which means names used
    // in tests should be unique in the scene.
    for (GameObject* o : scene.Objects()) {
      if (o->Name() == name && !o->IsDestroyRequested()) return *o;
    }
    // This records a failure without leaving the function; as a reference must be returned, the
    // first object of the scene serves.
    ADD_FAILURE() << "no object named " << name;
    return *scene.Objects().front();
  }
  template <class T>
  T& Part(const std::string& name) {
    T* part = Named(name).GetComponent<T>();
    EXPECT_NE(part, nullptr) << name;
    return *part;
  }
  bool Open(const std::string& name) { return Named(name).ActiveInHierarchy(); }

  glm::vec2 Centre(const std::string& name) { return Part<engine::RectTransform>(name).ScreenRect().Center(); }
  // Down and up each get their own step, because setting both before one step would leave only the
  // release to be seen. The point stays the same, so the release falls on the element that was
  // pressed.
  void Tap(glm::vec2 point) {
    input->SetPointer(point, true, true);
    scene.Step();
    input->SetPointer(point, false, false);
    scene.Step();
  }
  // The centre is read at the moment of the tap, so an element that is still moving is hit where
  // it is now.
  void Tap(const std::string& name) { Tap(Centre(name)); }
  // As with a tap, the key is held for one frame and let go in the next.
  void Press(engine::Key key) {
    input->SetKey(key, true);
    scene.Step();
    input->SetKey(key, false);
    scene.Step();
  }
  std::string LiveCamera() { return scene.FindObjectOfType<engine::CameraBrain>()->LiveCamera()->gameObject().Name(); }
};

TEST_F(GameScreensTest, TheHomePlayButtonStartsTheLevelThroughThePointer) {
  EXPECT_TRUE(Open("HomeScreen"));
  EXPECT_EQ(Part<engine::Text>("Title").GetText(), "Railguard");
  EXPECT_EQ(LiveCamera(), "HomeCamera");
  game::ResourcesManager::SetAmount(game::ResourceType::Coins, 1500.0f);
  // Amounts in the thousands are shortened to two decimals: 1500 / 1000 gives 1.50K.
  EXPECT_EQ(Part<engine::Text>("CoinAmount").GetText(), "1.50K");

  Tap(glm::vec2(540.0f, 1000.0f));  // empty sky between the title and the button
  // A tap beside the button must not start the level, which shows that the next tap works through
  // the button and not through the screen as a whole.
  EXPECT_EQ(Game().GameState(), GameStates::Idle);

  Tap("PlayButton");
  EXPECT_EQ(Game().GameState(), GameStates::Playing);
  scene.RunFor(0.5);
  EXPECT_FALSE(Open("HomeScreen"));
  EXPECT_TRUE(Open("GameScreen"));
  EXPECT_EQ(LiveCamera(), "PlayerCamera");

  // The train's camera rides on its pivot, which has found the train, and keeps the locomotive
  // well inside the portrait view, the train running up the screen.
  scene.RunFor(2.0);
  GameObject& locomotive = Named("Locomotive");
  EXPECT_EQ(Part<engine::VirtualCamera>("PlayerCamera").follow.Get(), &Named("PlayerCameraPivot"));
  const auto* view = scene.FindObjectOfType<engine::Camera>();
  // Viewport coordinates run from 0 to 1 across the view with 0.5 in the middle. The tolerances
  // allow x from 0.3 to 0.7 and y from 0.15 to 0.85, and a positive z means the point lies in
  // front of the camera.
  const glm::vec3 onScreen = view->WorldToViewportPoint(locomotive.transform().Position());
  EXPECT_NEAR(onScreen.x, 0.5f, 0.2f);
  EXPECT_NEAR(onScreen.y, 0.5f, 0.35f);
  EXPECT_GT(onScreen.z, 0.0f);
}

TEST_F(GameScreensTest, EachStateShowsItsScreenAndCameraAndAStateWithoutThemKeepsTheLast) {
  struct Step {
    GameStates state;
    const char* screen;  // the one game-state screen open afterwards
    const char* camera;
  };
  // The order matters, since a state without a screen or camera keeps what the step before left.
  // Paused shows GameScreen because it follows Playing, and Reward shows WinScreen because it
  // follows GameComplete. FailScreen likewise still has the camera that Playing chose.
  const std::vector<Step> steps{
      {GameStates::Idle, "HomeScreen", "HomeCamera"},  // at creation
      {GameStates::Playing, "GameScreen", "PlayerCamera"},
      {GameStates::Paused, "GameScreen", "PlayerCamera"},  // neither a screen nor a camera of its own
      {GameStates::GameOver, "FailScreen", "PlayerCamera"},
      {GameStates::Transitioning, "TravelScreen", "PlayerCamera"},
      {GameStates::PathSelection, "PathSelectionScreen", "PlayerCamera"},
      {GameStates::GameComplete, "WinScreen", "HomeCamera"},
      {GameStates::Reward, "WinScreen", "HomeCamera"},
      {GameStates::Idle, "HomeScreen", "HomeCamera"},
  };
  const std::vector<std::string> all{"HomeScreen",          "GameScreen", "TravelScreen",
                                     "PathSelectionScreen", "WinScreen",  "FailScreen"};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(std::to_string(i) + " " + game::EnumName(step.state));
    // The first row is the state the scene starts in, so it is checked without being set.
    if (i > 0) Game().SetGameState(step.state);
    scene.RunFor(0.7);  // the fades are over
    // A state screen that paused the game would have changed the state and closed itself.
    EXPECT_EQ(Game().GameState(), step.state);
    // Each row checks all six screens, so one that fails to close is caught as well as one that
    // fails to open.
    for (const std::string& name : all) EXPECT_EQ(Open(name), name == step.screen) << name;
    EXPECT_FALSE(Open("PauseScreen"));
    EXPECT_EQ(LiveCamera(), step.camera);
  }
}

TEST_F(GameScreensTest, TheSoundAndHapticsButtonsShowAndFlipTheSettings) {
  // The taps flip whatever is stored, so the expectations below hold only when sound starts
  // switched on.
  ASSERT_TRUE(game::StorageManager::SoundOn());
  EXPECT_EQ(Part<engine::Image>("SoundButtonIcon").Sprite(), "SoundOn");
  Tap("SoundButton");
  EXPECT_FALSE(game::StorageManager::SoundOn());
  EXPECT_EQ(Part<engine::Image>("SoundButtonIcon").Sprite(), "SoundOff");
  Tap("HapticsButton");
  EXPECT_FALSE(game::StorageManager::HapticsOn());

  // The pause overlay's toggles show the same settings and flip them back.
  Game().StartLevel();
  // Escape brings up the overlay only during play, which is why the level is started first.
  Press(engine::Key::Escape);
  ASSERT_TRUE(Open("PauseScreen"));
  EXPECT_EQ(Part<engine::Image>("PauseSoundButtonIcon").Sprite(), "SoundOff");
  Tap("PauseSoundButton");
  EXPECT_TRUE(game::StorageManager::SoundOn());
  // The home screen is closed by now, but Part finds objects that are switched off too, so its
  // icon can still be read.
  EXPECT_EQ(Part<engine::Image>("SoundButtonIcon").Sprite(), "SoundOn");  // the home one follows
}

TEST_F(GameScreensTest, EscapeOpensThePauseOverlayDuringPlayAndClosesItAgain) {
  Press(engine::Key::Escape);  // on the home screen the game has no pause
  EXPECT_FALSE(Open("PauseScreen"));
  EXPECT_EQ(Game().GameState(), GameStates::Idle);

  Tap("PlayButton");
  scene.RunFor(0.5);
  // The reference is taken once and serves until Quit reloads the scene; nothing reads it after
  // that.
  engine::CanvasGroup& pauseButton = Part<engine::CanvasGroup>("PauseButton");
  EXPECT_FLOAT_EQ(pauseButton.Alpha(), 1.0f);

  Press(engine::Key::Escape);
  EXPECT_TRUE(Open("PauseScreen"));
  EXPECT_EQ(Game().GameState(), GameStates::Paused);
  EXPECT_TRUE(GameManager::isGamePause);
  EXPECT_FLOAT_EQ(pauseButton.Alpha(), 0.0f);  // the HUD's pause button hides while paused
  EXPECT_TRUE(Open("GameScreen"));

  Press(engine::Key::Escape);
  scene.RunFor(0.3);
  EXPECT_FALSE(Open("PauseScreen"));
  EXPECT_EQ(Game().GameState(), GameStates::Playing);
  EXPECT_FLOAT_EQ(pauseButton.Alpha(), 1.0f);

  // The HUD's pause button and the overlay's resume button do the same by touch.
  Tap("PauseButton");
  EXPECT_EQ(Game().GameState(), GameStates::Paused);
  // Scene time goes on while the game is paused, so the overlay can finish opening before its
  // button is tapped.
  scene.RunFor(0.5);
  Tap("ResumeButton");
  scene.RunFor(0.3);
  EXPECT_EQ(Game().GameState(), GameStates::Playing);

  // Quit leaves the run for the home screen.
  Press(engine::Key::Escape);
  scene.RunFor(0.5);
  // The count is taken just before the tap, so loads + 1 means that this tap caused exactly one
  // reload.
  const auto loads = scene.LoadCount();
  Tap("QuitButton");
  EXPECT_EQ(scene.LoadCount(), loads + 1);
  EXPECT_EQ(Game().GameState(), GameStates::Idle);
  EXPECT_FALSE(GameManager::isGamePause);
  EXPECT_TRUE(Open("HomeScreen"));
}

TEST_F(GameScreensTest, TheLockedTabDoesNothingAndAnotherTabTakesTheSelection) {
  auto& map = Part<HUDBottomMenuSelection>("MapTab");
  auto& cards = Part<HUDBottomMenuSelection>("CardsTab");
  EXPECT_TRUE(map.IsSelected());
  auto& locked = Part<HUDBottomMenuSelection>("LockedTab");
  EXPECT_TRUE(map._selectionIndicator->ActiveSelf());
  EXPECT_FALSE(map._lockIcon->ActiveSelf());
  EXPECT_TRUE(locked._lockIcon->ActiveSelf());
  EXPECT_FALSE(locked._menuIcon->gameObject().ActiveSelf());
  // Declared before the subscription, whose lambda refers to it, so that the counter outlives it.
  int selections = 0;
  engine::Subscription s =
      HUDBottomMenuSelection::OnMenuItemSelected.Subscribe([&](HUDBottomMenuSelection*) { ++selections; });

  Tap("LockedTab");
  EXPECT_EQ(selections, 0);
  EXPECT_TRUE(map.IsSelected());
  EXPECT_TRUE(Open("HomeScreen"));
  // The lock is enforced in the click handler itself, so a call that does not come from the
  // pointer changes nothing either.
  locked.ButtonClicked();  // even called directly
  EXPECT_EQ(selections, 0);

  Tap("CardsTab");
  EXPECT_EQ(selections, 1);
  EXPECT_TRUE(cards.IsSelected());
  EXPECT_FALSE(map.IsSelected());
  // The icon of a tab that is not selected is dimmed to 0.7, and the selected one is fully opaque;
  // both are set without waiting.
  EXPECT_FLOAT_EQ(map._menuIcon->Alpha(), 0.7f);
  EXPECT_FLOAT_EQ(cards._menuIcon->Alpha(), 1.0f);
  scene.RunFor(0.4);
  // The icons take time to move. The selected one ends on its tab's background icon, compared in
  // world space, while the other returns to zero relative to its own parent.
  const glm::vec3 slot = cards._BGIcon->transform().Position();
  EXPECT_NEAR(glm::length(cards._menuIcon->transform().Position() - slot), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(map._menuIcon->transform().LocalPosition()), 0.0f, 1e-3f);
  // Map, Cards and Locked: each tab is in the shared list once, the locked one included.
  EXPECT_EQ(HUDBottomMenuSelection::allMenuItems.size(), 3u);
}

// Gives the cards tab a catalogue whose answer the test sets, so that no talents have to be
// unlocked for real.
class FakeTalents : public game::ITalentCatalogue {
 public:
  bool allUnlocked = false;
  bool AreAllTalentUnlocked() const override { return allUnlocked; }
};

// One row of the badge table: with catalogue false the tab gets no catalogue at all, and shown is
// the expected outcome.
struct BadgeCase {
  const char* name;
  float coins;
  bool catalogue;
  bool allUnlocked;
  bool shown;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
  // raw bytes of the struct.
  friend void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }
};

class CardBadgeTest : public GameScreensTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(CardBadgeTest, TheCardTabShowsItsBadgeWhenACardCanBeBought) {
  const BadgeCase& c = GetParam();
  FakeTalents talents;
  talents.allUnlocked = c.allUnlocked;
  auto& cards = Part<HUDBottomMenuSelection>("CardsTab");
  cards.talentCatalogue = c.catalogue ? &talents : nullptr;
  game::ResourcesManager::SetAmount(game::ResourceType::Coins, c.coins);
  Tap("CardsTab");
  EXPECT_FALSE(cards._Notification->ActiveSelf());  // never while selected
  // Going back to the map leaves the cards tab unselected, the state in which its badge may show.
  Tap("MapTab");
  EXPECT_EQ(cards._Notification->ActiveSelf(), c.shown);
}

// The badge needs at least 500 coins and a catalogue with something still locked: 499 shows
// nothing, 500 does, and 500 with all unlocked or without a catalogue does not. The names become
// part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Coins, CardBadgeTest,
                         ::testing::Values(BadgeCase{"Coins499", 499.0f, true, false, false},
                                           BadgeCase{"Coins500", 500.0f, true, false, true},
                                           BadgeCase{"Coins500AllUnlocked", 500.0f, true, true, false},
                                           BadgeCase{"Coins500NoTalents", 500.0f, false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameScreensTest, TheWinScreensButtonMovesOnToTheNextLevel) {
  Game().StartLevel();
  Game().LevelCompleted();
  EXPECT_TRUE(Open("WinScreen"));
  // The level number goes up on completion, before the button is touched. It is still 1 after the
  // tap, so moving on does not count the level twice.
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 1);
  scene.RunFor(0.6);
  const auto loads = scene.LoadCount();
  Tap("NextLevelButton");
  EXPECT_EQ(scene.LoadCount(), loads + 1);
  EXPECT_EQ(Game().GameState(), GameStates::Idle);
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 1);
  EXPECT_TRUE(Open("HomeScreen"));
  EXPECT_FALSE(Open("WinScreen"));
}

TEST_F(GameScreensTest, OpeningTheFailScreenResetsTheRunButKeepsCoinsAndTalents) {
  engine::KeyValueStore& store = services.store;
  Game().StartLevel();
  // The fraction shows what happens to coins on a reset: 120.75 comes back as 120, while gems and
  // XP drop to 0.
  game::ResourcesManager::SetAmount(game::ResourceType::Coins, 120.75f);
  game::ResourcesManager::SetAmount(game::ResourceType::Gems, 30.0f);
  game::ResourcesManager::SetAmount(game::ResourceType::XP, 7.0f);
  store.SetInt("TalentUnlocked_Health", 1);
  store.SetInt("Upgrade_PlayerHealth", 4);  // a run's upgrade level
  store.SetInt("PerkCount_Damage", 2);      // a run's perk
  store.SetInt("UpgradeProperty_TrainHealth_CurrentLevel", 3);
  store.SetInt("PerkUsage_MoreWagons", 2);
  game::StorageManager::SetSoundOn(false);  // the settings and the level reached stay
  game::GameData::SetCurrentGameLevel(2);
  Game().LevelFailed();
  EXPECT_TRUE(Open("FailScreen"));
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), 120.0f);
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Gems), 0.0f);
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::XP), 0.0f);
  EXPECT_EQ(store.GetInt("TalentUnlocked_Health"), 1);
  // The fallback of -1 tells a stored 0 from a missing key, so the reset must have written the
  // locked state of Armor.
  EXPECT_EQ(store.GetInt("TalentUnlocked_Armor", -1), 0);
  // The run's keys must be gone from the store altogether; one that was merely set to 0 would fail
  // here.
  EXPECT_FALSE(store.HasKey("Upgrade_PlayerHealth"));
  EXPECT_FALSE(store.HasKey("PerkCount_Damage"));
  EXPECT_FALSE(store.HasKey("UpgradeProperty_TrainHealth_CurrentLevel"));
  EXPECT_FALSE(store.HasKey("PerkUsage_MoreWagons"));
  EXPECT_FALSE(game::StorageManager::SoundOn());
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 2);

  scene.RunFor(0.6);
  const auto loads = scene.LoadCount();
  Tap("RetryButton");
  // Retry reloads the scene once and ends on the home screen, not in a new run.
  EXPECT_EQ(scene.LoadCount(), loads + 1);
  EXPECT_EQ(Game().GameState(), GameStates::Idle);
  EXPECT_TRUE(Open("HomeScreen"));
}

}  // namespace
