#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/path/PathCreator.h"
#include "engine/ui/Button.h"
#include "game/level/PathData.h"
#include "game/rooms/RoomData.h"
#include "game/scene/ContentPaths.h"
#include "game/services/RunTally.h"
#include "game/ui/PathSelectionButton.h"
#include "game/ui/PathSelectionScreen.h"
#include "game/ui/UiContent.h"
#include "game/ui/UiSceneBuilder.h"
#include "tests/game/level/NodeFlowWorld.h"

using game::GameStates;
using game::PathSelectionButton;
using game::PathSelectionScreen;
using game::RoomType;

namespace {

// A node-flow scene with the game's screens from the shipped content: the path selection screen
// opens at the first fork once the level has begun.
class PathSelection : public nodetest::NodeFlowWorld {
 protected:
  game::UiContent ui;
  game::RunTally tally;
  game::ScopedRunTally scopedTally{tally};

  void Start() {
    engine::content::ContentDiagnostics d;
    ASSERT_TRUE(ui.Load(game::DefaultContentDir(), d)) << d.Report();
    alsoBuild = [this](engine::Scene& s) { game::BuildScreens(s, ui); };
    Build();
    scene.Run(2);
    Game().StartLevel();  // the home screen's play button
    ASSERT_TRUE(RunUntil([this] { return Game().GameState() == GameStates::PathSelection; }, 5.0));
    scene.RunFor(0.5);  // the screen's fade
  }
  PathSelectionScreen& Screen() { return *scene.FindObjectOfType<PathSelectionScreen>(true); }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }
  bool StartShown() { return Screen()._playButton && Screen()._playButton->gameObject().ActiveInHierarchy(); }
  static void Press(const engine::Ref<engine::GameObject>& o) { o->GetComponent<engine::Button>()->Press(); }
};

struct LaneCase {
  int options;
  int left, center, right;  // the option each button shows; -1: hidden
};

class PathSelectionLanes : public PathSelection, public ::testing::WithParamInterface<LaneCase> {};

}  // namespace

TEST_P(PathSelectionLanes, EachPathOfTheForkHasItsButtonOnItsLaneAndTheChosenLaneIsTravelled) {
  const LaneCase c = GetParam();
  // Option k holds k + 1 rooms, so each button's rows tell its path apart.
  std::vector<int> counts;
  for (int k = 0; k < c.options; ++k) counts.push_back(k + 1);
  game::LevelNode& fork = Fork("Sidings", counts);
  Start();
  PathSelectionScreen& screen = Screen();
  ASSERT_TRUE(screen.IsOpen());
  EXPECT_TRUE(Shown(screen.SelectAPath));
  EXPECT_FALSE(StartShown());

  const std::pair<const engine::Ref<engine::GameObject>*, int> lanes[] = {{&screen.LeftSelectionButton, c.left},
                                                                          {&screen.CenterSelectionButton, c.center},
                                                                          {&screen.RightSelectionButton, c.right}};
  for (const auto& [object, option] : lanes) {
    ASSERT_EQ(Shown(*object), option >= 0) << (*object)->Name();
    if (option < 0) continue;
    const auto* button = (*object)->GetComponent<PathSelectionButton>();
    EXPECT_EQ(button->GetPathIndex(), option) << (*object)->Name();
    EXPECT_EQ(button->RowCount(), option + 1) << (*object)->Name();
  }

  // The last option, pressed on its lane: its lane lights, the start button appears.
  const int chosen = c.options - 1;
  const engine::Ref<engine::GameObject>* chosenButton = nullptr;
  for (const auto& [object, option] : lanes) {
    if (option == chosen) chosenButton = object;
  }
  ASSERT_NE(chosenButton, nullptr);
  Press(*chosenButton);
  EXPECT_EQ(Manager().GetSelectedPathIndex(), chosen);
  ASSERT_TRUE(StartShown());
  for (const auto& [object, option] : lanes) {
    if (option < 0) continue;
    EXPECT_EQ((*object)->transform().Find(PathSelectionButton::kSelected)->gameObject().ActiveSelf(), option == chosen)
        << (*object)->Name();
  }

  screen._playButton->Press();
  EXPECT_EQ(Game().GameState(), GameStates::Transitioning);
  EXPECT_EQ(tally.Get("lanesChosen"), 1);
  // Along the chosen path's lane all the way to its first room.
  engine::PathCreator* lane = Builder(0)->GetSelectedPath();
  ASSERT_NE(lane, nullptr);
  game::RoomData* first = fork.pathOptions[static_cast<std::size_t>(chosen)]->rooms[0];
  scene.RunFor(0.6);  // past the straight run to the start point
  ASSERT_TRUE(RunUntil([&] {
    const glm::vec3 at = Player().transform().Position();
    const glm::vec3 onLane = lane->vertexPath().GetClosestPointOnPath(at);
    EXPECT_LT(glm::distance(at, onLane), 0.05f);
    return !Manager().IsMoving();
  }));
  EXPECT_TRUE(nodetest::Near(Player().transform().Position(), first->GetRoomPosition(), 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Forks, PathSelectionLanes,
                         ::testing::Values(LaneCase{1, -1, 0, -1}, LaneCase{2, 0, -1, 1}, LaneCase{3, 1, 0, 2}));

TEST_F(PathSelection, AfterARoomTheScreenShowsNoPathsAndPlaysByItselfTwoSecondsLater) {
  Fork("Sidings", {2});
  Start();
  Press(Screen().CenterSelectionButton);
  Screen()._playButton->Press();
  ASSERT_TRUE(RunUntil([this] { return Manager().IsInRoom() && !Manager().IsMoving(); }));
  // The room's completion fade ends in path selection, with the player object in the room.
  Game().SetGameState(GameStates::PathSelection);
  scene.Step();
  EXPECT_TRUE(Screen().IsOpen());
  EXPECT_FALSE(Shown(Screen().SelectAPath));
  EXPECT_FALSE(StartShown());
  for (const auto* lane :
       {&Screen().LeftSelectionButton, &Screen().CenterSelectionButton, &Screen().RightSelectionButton})
    EXPECT_FALSE(Shown(*lane));
  scene.RunFor(1.9);
  EXPECT_EQ(Game().GameState(), GameStates::PathSelection);
  scene.RunFor(0.2);
  EXPECT_EQ(Game().GameState(), GameStates::Transitioning);
  EXPECT_EQ(Manager().GetCurrentRoomIndex(), 1);
  EXPECT_TRUE(Manager().IsMoving());
  EXPECT_EQ(tally.Get("lanesChosen"), 1);  // continuing is no new choice
}
