/*
 * Checks two pieces of level UI that are built from JSON layouts in a real scene: the carousel in
 * which a level is chosen, and the strip that shows the waves of a level. The carousel tests save
 * the level counters first, build the layout and then browse with Next and Previous, reading back
 * the saved choice and the look of the items. The strip tests give a spawner three waves without
 * enemies and let time pass, so the markers follow the waves' pauses alone. Both fixtures let the
 * scene run before checking, since parts of the UI change over time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/level/LevelScroller.h"
#include "game/level/LevelUI.h"
#include "game/level/LevelUIProgress.h"
#include "game/level/LevelUISelection.h"
#include "game/rooms/EnemySpawner.h"
#include "game/scene/TemplateRegistry.h"
#include "game/services/PoolManager.h"
#include "game/ui/HudTemplates.h"
#include "game/ui/UiContent.h"
#include "game/ui/UiLayout.h"
#include "tests/game/GameTestSupport.h"

using game::GameData;
using game::LevelUI;
using game::LevelUISelection;

namespace {

// A carousel of five levels as a home screen's layout gives it, with a play button beside it.
constexpr const char* kLayout = R"({
  "name": "Carousel", "sizeDelta": [900, 600],
  "levelCarousel": {
    "viewport": "Viewport", "content": "Content", "next": "Next", "previous": "Previous", "dots": "Dots",
    "currentBG": "Backdrop", "previousBG": "PreviousBackdrop", "indicatorOn": "Circle", "indicatorOff": "Ring",
    "islandPart": "Island", "picturePart": "Picture", "lockPart": "Lock", "titlePart": "Title",
    "item": {"name": "Item", "sizeDelta": [500, 500], "children": [
      {"name": "Island", "sizeDelta": [400, 400], "children": [
        {"name": "Picture", "fill": true, "image": {}},
        {"name": "Lock", "active": false, "image": {"sprite": "Lock"}}]},
      {"name": "Title", "sizeDelta": [500, 80], "text": {"text": ""}}]},
    "dot": {"name": "Dot", "sizeDelta": [30, 30], "image": {"sprite": "Ring"}},
    "levels": [{"name": "One", "picture": "P1"}, {"name": "Two", "picture": "P2"}, {"name": "Three", "picture": "P3"},
               {"name": "Four", "picture": "P4"}, {"name": "Five", "picture": "P5"}]
  },
  "children": [
    {"name": "PreviousBackdrop", "fill": true, "image": {"color": "#FFFFFF40"}},
    {"name": "Backdrop", "fill": true, "image": {"color": "#FFFFFF40"}},
    {"name": "Viewport", "sizeDelta": [500, 500], "children": [{"name": "Content", "fill": true}]},
    {"name": "Previous", "sizeDelta": [100, 100], "anchoredPosition": [-400, 0], "image": {}, "button": {}},
    {"name": "Next", "sizeDelta": [100, 100], "anchoredPosition": [400, 0], "image": {}, "button": {}},
    {"name": "Dots", "sizeDelta": [200, 30], "anchoredPosition": [0, -280], "row": {"spacing": 10}}
  ]
})";

class LevelSelectionTest : public ::testing::Test {
 protected:
  // Declared first, so it is set up before the scene and the counters that use the store, and is
  // destroyed after them.
  gametest::Services services;
  engine::Scene scene;
  engine::content::ContentDiagnostics diagnostics;
  // Parsed while the fixture is being constructed and reporting into diagnostics, which must
  // therefore stay declared above it.
  engine::content::ContentDocument doc =
      engine::content::ContentDocument::Parse(kLayout, "content/ui/home.json", diagnostics);
  game::UiElement layout;
  // Both pointers refer to objects in the scene and are set anew by each Build. A test that builds
  // more than once must not keep an item from an earlier round.
  LevelUISelection* carousel = nullptr;
  engine::Button* play = nullptr;

  // Builds the carousel with the saved level counters given, and runs its first frame.
  void Build(int current, int highest) {
    GameData::SetCurrentGameLevel(0);
    // The counters are written under their keys straight into the store, so that a test can save
    // values the carousel has no level for, such as 7 with five levels.
    engine::Prefs::Store().SetInt(GameData::kHighestGameLevelKey, highest);
    engine::Prefs::Store().SetInt(GameData::kCurrentGameLevelKey, current);
    layout = game::UiElement::Load(doc.Root(), false);
    ASSERT_TRUE(diagnostics.Ok()) << diagnostics.Report();
    scene.Load([this](engine::Scene& s) {
      engine::EventSystem::Of(s);
      engine::GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::CanvasScaler>();
      engine::GameObject& built = layout.Build(s, &canvas.transform());
      carousel = built.GetComponent<LevelUISelection>();
      engine::GameObject& button = s.CreateObject("Play", &canvas.transform());
      engine::RectTransform::Of(button);
      button.AddComponent<engine::Image>();
      play = &button.AddComponent<engine::Button>();
      // The play button is not part of the carousel's layout, so it is handed over here. This has
      // to happen before the first frame, in which the carousel opens on a level and sets whether
      // play is possible.
      carousel->playButton = play;
    });
    scene.Step();
  }
  // Expects an index below ItemCount, as the result is dereferenced unchecked.
  LevelUI& Item(int k) { return *carousel->ItemAt(k); }
  std::string Title(int k) { return Item(k)._IslandTitle->GetText(); }
};

// With 2 as the highest level, items 0 to 2 are open and 3 and 4 are locked. Browsing may stop on
// a locked level, but only an open one is stored as the level to play.
TEST_F(LevelSelectionTest, LevelsAboveTheHighestAreLockedAndCannotBePlayed) {
  Build(0, 2);
  ASSERT_EQ(carousel->ItemCount(), 5);
  const std::vector<std::string> titles{"One", "Two", "Three", "Unknown", "Unknown"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const bool locked = k > 2;
    EXPECT_EQ(Item(k).IsLocked(), locked);
    EXPECT_EQ(Title(k), titles[static_cast<std::size_t>(k)]);
    // A locked picture is tinted black so that only its outline shows; white leaves an open
    // picture in its own colors.
    EXPECT_EQ(Item(k)._LevelImage->Color(), locked ? glm::vec4(0, 0, 0, 1) : glm::vec4(1.0f));
  }
  // Browsing through open levels chooses each at once, before any play...
  carousel->Next();
  EXPECT_EQ(GameData::CurrentGameLevel(), 1);
  carousel->Next();
  EXPECT_EQ(GameData::CurrentGameLevel(), 2);
  EXPECT_TRUE(play->IsInteractable());
  // ...a locked one keeps the last choice and cannot be played, its lock shown.
  carousel->Next();
  EXPECT_EQ(carousel->currentIndex, 3);
  // The index has moved on to 3 while the stored level stays at 2, so the level on view and the
  // level to play may differ.
  EXPECT_EQ(GameData::CurrentGameLevel(), 2);
  EXPECT_FALSE(play->IsInteractable());
  EXPECT_TRUE(Item(3)._LockedImage->ActiveSelf());
  carousel->Previous();
  EXPECT_EQ(carousel->currentIndex, 2);
  // The play button follows the level on view, so stepping back onto an open level must enable it
  // again.
  EXPECT_TRUE(play->IsInteractable());
}

// Covers saved values inside and beyond the five levels of the layout, open and locked.
TEST_F(LevelSelectionTest, ItOpensOnTheSavedLevelKeptWithinTheDots) {
  struct Case {
    int saved, highest, opens, chosen;
  };
  // A saved 7 wraps around to 7 % 5 = 2, and since that level is open, 2 is stored in place of the
  // 7. With 3 saved but 1 as the highest, the carousel opens on the locked level 3 and the saved 3
  // stays as it was.
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {4, 4, 4, 4}, {7, 7, 2, 2}, {3, 1, 3, 3}}) {
    SCOPED_TRACE(c.saved);
    Build(c.saved, c.highest);
    EXPECT_EQ(carousel->currentIndex, c.opens);
    EXPECT_EQ(carousel->_LevelIndicator.size(), 5u);
    // An open level becomes the level to play; a locked one leaves the saved value alone.
    EXPECT_EQ(GameData::CurrentGameLevel(), c.chosen);
    EXPECT_EQ(play->IsInteractable(), c.opens <= c.highest);
  }
}

TEST_F(LevelSelectionTest, OnlyTheChosenLevelShowsTheDotsFollowAndTheEndsStopTheButtons) {
  // All five levels are open, so only the ends of the row can stop the arrows.
  Build(0, 4);
  EXPECT_FALSE(carousel->buttonPrev->IsInteractable());
  EXPECT_TRUE(carousel->buttonNext->IsInteractable());
  // An arrow that leads nowhere is out of sight.
  EXPECT_FALSE(carousel->buttonPrev->gameObject().ActiveSelf());
  EXPECT_TRUE(carousel->buttonNext->gameObject().ActiveSelf());
  carousel->Next();
  EXPECT_TRUE(carousel->buttonPrev->gameObject().ActiveSelf());
  // Long enough for the change of level to finish. The values below are those at rest: the chosen
  // item opaque at full size, the one it replaced invisible at a scale of 0.7.
  scene.RunFor(0.6);
  EXPECT_FLOAT_EQ(Item(1)._CanvasGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Item(1)._PivotIsland->transform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Item(0)._CanvasGroup->Alpha(), 0.0f);
  EXPECT_NEAR(Item(0)._PivotIsland->transform().LocalScale().x, 0.7f, 1e-4f);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(carousel->_LevelIndicator[k]->Sprite(), k == 1 ? "Circle" : "Ring");
  EXPECT_EQ(carousel->_CurrentBG->Sprite(), "P2");
  // After the change both backdrops carry the new picture, so the next change starts from what is
  // on screen.
  EXPECT_EQ(carousel->_PreviousBG->Sprite(), "P2");
  // The layout gives the backdrop the color #FFFFFF40, and an alpha of 0x40 is 64 / 255, about
  // 0.25. The fade must return to that and not to full opacity.
  EXPECT_NEAR(carousel->_CurrentBG->Alpha(), 0.25f, 0.01f);  // back to its own opacity
  // Three steps would do from index 1; the other three show that the carousel stops at the last
  // level and does not wrap around to the first.
  for (int i = 0; i < 6; ++i) carousel->Next();
  EXPECT_EQ(carousel->currentIndex, 4);
  EXPECT_FALSE(carousel->buttonNext->IsInteractable());
  EXPECT_TRUE(carousel->buttonPrev->IsInteractable());
  EXPECT_FALSE(carousel->buttonNext->gameObject().ActiveSelf());
  EXPECT_TRUE(carousel->buttonPrev->gameObject().ActiveSelf());
}

TEST_F(LevelSelectionTest, TheStripGlidesToTheChosenLevel) {
  // The three steps follow each other with no frame in between, so the strip has to end at the
  // last target, whatever glide an earlier step began.
  Build(0, 4);
  carousel->Next();
  carousel->Next();
  carousel->Next();
  scene.RunFor(0.4);
  // Five items as wide as the viewport: the fourth is in the middle at (3.5 − 0.5) / 4.
  EXPECT_NEAR(carousel->scrollRect->HorizontalNormalizedPosition(), 0.75f, 1e-3f);
}

// The wave strip over a spawner whose waves have no enemies: each wave pauses, then is over.
class WaveStripTest : public ::testing::Test {
 protected:
  // The services come first here too, and the templates and the UI content precede the scene, so
  // all of them outlive the objects built from them.
  gametest::Services services;
  game::UiContent ui;  // the markers' look, as defaults
  game::TemplateRegistry templates;
  engine::Scene scene;
  engine::content::ContentDiagnostics diagnostics;
  engine::content::ContentDocument doc = engine::content::ContentDocument::Parse(
      R"({"name": "Strip", "sizeDelta": [300, 100], "waveStrip": {"content": "Content"},
          "children": [{"name": "Content", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [300, 0],
                        "row": {"spacing": 6, "fitWidth": true}}]})",
      "content/ui/game.json", diagnostics);
  game::UiElement layout;
  // Both are components of scene objects, set while the scene loads in SetUp.
  game::EnemySpawner* spawner = nullptr;
  game::LevelScroller* strip = nullptr;

  // The order matters: the templates are registered before the pool looks one up, and pool and
  // spawner exist before the strip is built. The waves are handed over after the load but before
  // time runs, so the strip finds them when it builds itself.
  void SetUp() override {
    game::HudTemplates::Register(templates, ui);
    layout = game::UiElement::Load(doc.Root(), false);
    ASSERT_TRUE(diagnostics.Ok()) << diagnostics.Report();
    scene.Load([this](engine::Scene& s) {
      auto& pools = s.CreateObject("PoolManager").AddComponent<game::PoolManager>();
      // Three markers are made in advance, one fewer than the four that three waves need, so
      // building the strip also exercises the growth of the pool.
      pools.PoolItems[game::ePoolItem::LevelUIProgress] = {templates.FindTemplate("LevelUIProgress"), 3};
      pools.Prebake();
      spawner = &s.CreateObject("EnemySpawner").AddComponent<game::EnemySpawner>();
      engine::GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::CanvasScaler>();
      strip = layout.Build(s, &canvas.transform()).GetComponent<game::LevelScroller>();
    });
    std::vector<game::WaveData> waves(3);
    // With no enemies to defeat, this pause is what gives a wave its length, and the tests below
    // time their steps by it.
    for (game::WaveData& w : waves) w.timeBetweenWaves = 5.0f;
    waves[2].hasBossEnemy = true;
    spawner->InitializeWaves(waves);
    scene.RunFor(0.2);  // the strip builds itself 0.1 s after it is switched on
  }
  // Expects the strip to be built already and the index to lie within its list.
  game::LevelUIProgress& Marker(std::size_t k) { return *strip->_uiProgressList[k].Get(); }
  // The size of the background is what sets the current wave's marker apart from the others.
  float BackgroundScale(std::size_t k) { return Marker(k)._BGImage->transform().LocalScale().x; }
};

TEST_F(WaveStripTest, OneMarkerPerWaveAndOneMoreUnseenWithTheBossMarked) {
  ASSERT_EQ(strip->_uiProgressList.size(), 4u);
  // Index 3 has no wave behind it: the marker is there but fully transparent.
  EXPECT_FLOAT_EQ(Marker(3)._CanvasGroup->Alpha(), 0.0f);
  EXPECT_EQ(Marker(2)._BossFaceImage->gameObject().ActiveSelf(), true);
  EXPECT_EQ(Marker(2)._BGImage->Sprite(), ui.waveMarker.bossSprite);
  // Markers count from 1 for the player, while waves and list indices count from 0.
  EXPECT_EQ(Marker(0)._WaveText->GetText(), "1");
  EXPECT_EQ(strip->_CurrentLevelProgress.Get(), &Marker(0));
  EXPECT_FLOAT_EQ(BackgroundScale(0), ui.waveMarker.activeScale);
  EXPECT_FLOAT_EQ(BackgroundScale(1), ui.waveMarker.inactiveScale);
  // The pool made the fourth marker it did not have.
  EXPECT_EQ(game::PoolManager::Instance()->AllPools[game::ePoolItem::LevelUIProgress].ObjectsInPool.Count(), 4u);
}

// The spawner's index counts waves already started, so during the first wave it is 1 while the
// marker to highlight is 0. A strip built in mid-wave has to allow for that, or it would run one
// wave ahead.
TEST_F(WaveStripTest, ABuildDuringAWaveMarksThatWaveAndItsEndMovesOnToTheNext) {
  scene.RunFor(1.0);  // the first wave has started its pause: the spawner counts it as started
  ASSERT_EQ(spawner->CurrentWaveIndex(), 1);
  ASSERT_TRUE(spawner->WaveInProgress());
  // Switched off and on again (a screen that closes and opens) during the wave.
  strip->gameObject().SetActive(false);
  // Switching the strip on makes it build itself again after its delay of 0.1 s, which the
  // following 0.2 s cover.
  strip->gameObject().SetActive(true);
  scene.RunFor(0.2);
  EXPECT_EQ(strip->_CurrentLevelProgress.Get(), &Marker(0));

  scene.RunFor(5.0);  // the pause is over and the empty wave with it
  EXPECT_EQ(strip->_CurrentLevelProgress.Get(), &Marker(1));
  EXPECT_FLOAT_EQ(BackgroundScale(1), ui.waveMarker.activeScale);
  EXPECT_FLOAT_EQ(BackgroundScale(0), ui.waveMarker.inactiveScale);
  // The marker of a finished wave stays filled completely.
  EXPECT_FLOAT_EQ(Marker(0)._Progress->FillAmount(), 1.0f);
  // The boss wave keeps its boss background when it becomes current.
  scene.RunFor(8.0);
  // The further 8 s outlast the second wave's pause of 5 s, so the third wave, the one with the
  // boss, is now the current one.
  ASSERT_EQ(strip->_CurrentLevelProgress.Get(), &Marker(2));
  EXPECT_EQ(Marker(2)._BGImage->Sprite(), ui.waveMarker.bossSprite);
}

}  // namespace
