/*
 * Finds the button to press while a path is being chosen or a choice room is open. The registered
 * function looks at the game state and hands over to PathSelection or ChoiceRoom, which return an
 * empty press when there is nothing to do, so that the autopilot asks its next screen. Both reduce
 * the decision's number to an index among the buttons that can be pressed at that moment.
 */
#include "game/scene/AutopilotNodeScreens.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/rooms/RoomChoiceButton.h"
#include "game/rooms/RoomManager.h"
#include "game/scene/Autopilot.h"
#include "game/ui/PathSelectionScreen.h"

namespace game {

namespace {

engine::Button* Pressable(engine::Button* button) {
  return button && button->IsActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
}

// A reference that is empty, or an object without a button, gives null like a button that cannot
// be pressed, so callers need one test.
engine::Button* Pressable(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? Pressable(o->GetComponent<engine::Button>()) : nullptr;
}

AutopilotPress PathSelection(engine::Scene& scene, std::uint64_t choice) {
  PathSelectionScreen* screen = scene.FindObjectOfType<PathSelectionScreen>();
  if (!screen || !screen->IsOpen() || screen->IsClosing()) return {};
  // Start is asked before the lanes: once it can be pressed the choice is done, and asking the
  // lanes first would go on tapping them for as long as they stay pressable.
  if (engine::Button* start = Pressable(screen->_playButton.Get())) return {start, "start"};
  std::vector<engine::Button*> lanes;
  for (const auto* object :
       {&screen->LeftSelectionButton, &screen->CenterSelectionButton, &screen->RightSelectionButton}) {
    if (engine::Button* lane = Pressable(*object)) lanes.push_back(lane);
  }
  if (lanes.empty()) return {};
  // Only pressable lanes are counted, so with two of them a choice of 7 gives index 1, the second.
  // The check for an empty list above also keeps the modulo from dividing by zero.
  return {lanes[choice % lanes.size()], "lane"};
}

AutopilotPress ChoiceRoom(engine::Scene& scene, std::uint64_t choice) {
  RoomManager* rooms = scene.FindObjectOfType<RoomManager>();
  // After a choice is made the panel may still show, and hasSelectedChoice keeps it from being
  // pressed again.
  if (!rooms || !rooms->IsRoomInProgress() || rooms->hasSelectedChoice) return {};
  if (engine::Button* repair = Pressable(rooms->repairButton.Get())) return {repair, "repair"};
  // The perk row is reached only if the weapon row is absent or has no button to press.
  for (const auto* row : {&rooms->weaponButtonParent, &rooms->perkButtonParent}) {
    engine::GameObject* holder = row->Get();
    if (!holder) continue;
    std::vector<engine::Button*> buttons;
    for (RoomChoiceButton* choiceButton : holder->GetComponentsInChildren<RoomChoiceButton>()) {
      // An object waiting to be destroyed can still be among the children; counting it would shift
      // the index or pick a button about to vanish.
      if (choiceButton->gameObject().IsDestroyRequested()) continue;
      if (engine::Button* b = Pressable(choiceButton->gameObject().GetComponent<engine::Button>()))
        buttons.push_back(b);
    }
    if (buttons.empty()) continue;
    return {buttons[choice % buttons.size()], row == &rooms->weaponButtonParent ? "weapon" : "perk"};
  }
  return {};
}

}  // namespace

// Choice rooms are looked for under Playing, because they open without leaving that state.
void AddNodeScreens(Autopilot& autopilot) {
  autopilot.AddScreen([](engine::Scene& scene, std::uint64_t choice) -> AutopilotPress {
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game) return {};
    switch (game->GameState()) {
      case GameStates::PathSelection:
        return PathSelection(scene, choice);
      case GameStates::Playing:
        return ChoiceRoom(scene, choice);
      default:
        return {};
    }
  });
}

}  // namespace game
