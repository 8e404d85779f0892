/*
 * Drives a room marker through its life and judges it by which of its child objects are active. A
 * typical test adds rooms to the fixture's list, hands one to a marker instantiated from the
 * template, then runs the scene or raises RoomManager::OnRoomCompleted and looks again. Some
 * effects are expected as soon as the room is set, others only after the scene has run for a
 * while, so the place of each RunFor call matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/RoomController.h"
#include "game/rooms/RoomManager.h"
#include "tests/game/level/NodeFlowTestSupport.h"

using engine::GameObject;
using game::eDifficulty;
using game::RoomController;
using game::RoomData;
using game::RoomManager;
using game::RoomType;

namespace {

class RoomMarkers : public nodetest::NodeFlowTest {
 protected:
  void SetUp() override { RegisterAssets(); }

  // The room is set only after Instantiate has returned. A test that must change the controller
  // before it gets its room therefore has to instantiate the marker itself. A null room is
  // allowed.
  RoomController& Marker(RoomData* room, glm::vec3 position = glm::vec3(4.0f, 0.2f, 60.0f)) {
    GameObject& marker = scene.Instantiate(Template(game::NodeTemplates::kRoomMarker), position, glm::quat(1, 0, 0, 0));
    auto& controller = *marker.GetComponent<RoomController>();
    controller.SetRoomData(room);
    return controller;
  }
  // An empty reference counts as not shown, so only a true result proves that the object exists.
  static bool Shown(const engine::Ref<GameObject>& o) { return o && o->ActiveSelf(); }
};

}  // namespace

TEST_F(RoomMarkers, ACombatRoomShowsItsIconAndItsDifficultyInTheDifficultysColour) {
  struct Case {
    eDifficulty difficulty;
    glm::vec4 colour;
  };
  for (const Case& c : {Case{eDifficulty::Easy, {0, 1, 0, 1}}, Case{eDifficulty::Medium, {0, 1, 1, 1}},
                        Case{eDifficulty::Hard, {1, 0.64f, 0, 1}}, Case{eDifficulty::VeryHard, {0.6f, 0, 0, 1}},
                        Case{eDifficulty::Extreme, {1, 0, 1, 1}}, Case{eDifficulty::Impossible, {1, 0, 0, 1}}}) {
    RoomData& room = rooms.Add("elite_" + game::EnumName(c.difficulty), RoomType::Elite, c.difficulty);
    RoomController& marker = Marker(&room);
    EXPECT_EQ(marker.roomIcon->Sprite(), "icon_room_Elite");
    EXPECT_TRUE(Shown(marker.diffultyPanel));
    EXPECT_EQ(marker.diffultyText->GetText(), game::EnumName(c.difficulty));
    EXPECT_EQ(marker.diffultyText->Color(), c.colour) << game::EnumName(c.difficulty);
  }
  // A value without a colour of its own falls back to opaque white, with all four components at 1.
  EXPECT_EQ(RoomController::DifficultyColor(static_cast<eDifficulty>(9)), glm::vec4(1.0f));
}

TEST_F(RoomMarkers, AChoiceRoomShowsNoDifficultyAndNoPanelWhenDifficultyIsHidden) {
  // The room does have a difficulty, Hard, so the panel stays hidden because of the room's type
  // and not for lack of a value.
  RoomController& repair = Marker(&rooms.Add("repair", RoomType::Repair, eDifficulty::Hard));
  EXPECT_FALSE(Shown(repair.diffultyPanel));
  EXPECT_EQ(repair.roomIcon->Sprite(), "icon_room_Repair");

  GameObject& hidden = scene.Instantiate(Template(game::NodeTemplates::kRoomMarker));
  auto& controller = *hidden.GetComponent<RoomController>();
  // Cleared before SetRoomData, because the panel is checked right after that call with no scene
  // time in between.
  controller.showDifficulty = false;
  controller.SetRoomData(&rooms.Add("combat", RoomType::Combat, eDifficulty::Hard));
  EXPECT_FALSE(Shown(controller.diffultyPanel));
}

TEST_F(RoomMarkers, AMarkerRecordsItsWorldPositionInItsRoom) {
  RoomData& room = rooms.Add("combat", RoomType::Combat);
  Marker(&room, glm::vec3(-5.5f, 0.2f, 45.25f));
  EXPECT_TRUE(nodetest::Near(room.GetRoomPosition(), {-5.5f, 0.2f, 45.25f}));
}

TEST_F(RoomMarkers, AStartOrEndMarkerHoldsNoRoomAndIsNotInitialised) {
  RoomController& marker = Marker(nullptr);
  EXPECT_EQ(marker.GetRoomData(), nullptr);
  EXPECT_FALSE(marker.IsInitialized());
}

TEST_F(RoomMarkers, ARoomCompletedEarlierShowsNothingAndNoExplosion) {
  RoomData& room = rooms.Add("combat", RoomType::Combat);
  // Set before the marker gets the room, so the marker learns of it from the room itself and not
  // from the event.
  room.SetRoomCompleted(true);
  RoomController& marker = Marker(&room);
  EXPECT_FALSE(Shown(marker.roomUI));
  EXPECT_FALSE(Shown(marker.roomObject));
  EXPECT_TRUE(marker.HasBeenDestroyed());
  // Longer than the 0.6 seconds the other tests allow for the delayed check, so a late explosion
  // would show here.
  scene.RunFor(1.0);
  EXPECT_FALSE(Shown(marker.roomExplosionFX));
  EXPECT_FALSE(room.isCurrentRoom());
}

TEST_F(RoomMarkers, CompletingItsRoomTurnsTheMarkerIntoAnExplosionOnce) {
  RoomData& room = rooms.Add("combat", RoomType::Combat);
  RoomData& other = rooms.Add("other", RoomType::Combat);
  RoomController& marker = Marker(&room);
  scene.RunFor(0.6);  // the initial check shows the room
  EXPECT_TRUE(Shown(marker.roomUI));
  EXPECT_TRUE(Shown(marker.roomObject));

  // The event carries the completed room and reaches this marker for other rooms too, so the
  // marker has to compare it with its own.
  RoomManager::OnRoomCompleted.Raise(&other);
  EXPECT_TRUE(Shown(marker.roomObject));
  RoomManager::OnRoomCompleted.Raise(&room);
  EXPECT_FALSE(Shown(marker.roomUI));
  EXPECT_FALSE(Shown(marker.roomObject));
  EXPECT_TRUE(Shown(marker.roomExplosionFX));
  EXPECT_TRUE(marker.HasBeenDestroyed());

  // Switching it off and on again never brings it back.
  marker.gameObject().SetActive(false);
  marker.gameObject().SetActive(true);
  scene.RunFor(1.0);
  EXPECT_FALSE(Shown(marker.roomObject));
}

TEST_F(RoomMarkers, AMarkerSwitchedOnAgainAfterItsRoomWasCompletedMarksItTheCurrentRoom) {
  RoomData& earlier = rooms.Add("earlier", RoomType::Repair);
  RoomData& room = rooms.Add("combat", RoomType::Combat);
  earlier.SetCurrentRoom(true);
  RoomController& marker = Marker(&room);
  RoomManager::Instance()->SetPreviousCurrentRoom(&earlier);
  // Lets the initial check pass while the room is still open, so what follows comes from switching
  // the marker on again.
  scene.RunFor(0.6);

  marker.gameObject().SetActive(false);
  room.SetRoomCompleted(true);  // completed while the marker was off: it missed the event
  marker.gameObject().SetActive(true);
  // Switching on does not explode at once; the explosion and the change of current room are looked
  // for after another 0.6 seconds.
  EXPECT_FALSE(Shown(marker.roomExplosionFX));
  scene.RunFor(0.6);
  EXPECT_FALSE(Shown(marker.roomObject));
  EXPECT_TRUE(Shown(marker.roomExplosionFX));
  EXPECT_TRUE(room.isCurrentRoom());
  EXPECT_FALSE(earlier.isCurrentRoom());
  EXPECT_EQ(RoomManager::Instance()->previousCurrentRoom, &room);
}

TEST_F(RoomMarkers, AMarkerOfTheSavedCurrentRoomHandsItToTheRoomManager) {
  RoomData& room = rooms.Add("combat", RoomType::Combat);
  room.SetCurrentRoom(true);
  Marker(&room);
  EXPECT_EQ(RoomManager::Instance()->previousCurrentRoom, &room);
}
