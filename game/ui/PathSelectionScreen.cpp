/*
 * Runs the path selection screen, which has two modes decided by whether the level manager has a
 * current room. Without one, OpenScreen hands each path option to a button and waits for a choice;
 * with one, it starts two timers, for the camera and for the play action. RefreshSelection redraws
 * the play button and the highlights from the level manager's state, on opening and whenever a
 * path is selected. Both the play button and the timer end in Play.
 */
#include "game/ui/PathSelectionScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelNode.h"
#include "game/services/RunTally.h"
#include "game/ui/PathSelectionButton.h"

namespace game {

namespace {

LevelManager* Level() { return LevelManager::IsInstanceNull() ? nullptr : LevelManager::Instance(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// The three functions together spread the options over the lanes. One option goes to the centre;
// two go left 0, right 1; three go centre 0, left 1, right 2. From four on it is left 0, centre 1,
// right 2, and options from index 3 up get no button. A change to one function must keep the
// others in step, or an option shows twice or not at all.
int PathSelectionScreen::LeftButtonOption(int options) {
  if (options == 2) return 0;
  if (options == 3) return 1;
  return options > 3 ? 0 : -1;
}

int PathSelectionScreen::CenterButtonOption(int options) {
  if (options == 1 || options == 3) return 0;
  return options > 3 ? 1 : -1;
}

int PathSelectionScreen::RightButtonOption(int options) {
  if (options == 2) return 1;
  return options >= 3 ? 2 : -1;
}

void PathSelectionScreen::Awake() {
  ScreenBaseGameState::Awake();
  auto find = [](const engine::Ref<engine::GameObject>& object) -> PathSelectionButton* {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<PathSelectionButton>() : nullptr;
  };
  leftPathButton = find(LeftSelectionButton);
  rightPathButton = find(RightSelectionButton);
  centerPathButton = find(CenterSelectionButton);
}

void PathSelectionScreen::OnEnable() {
  if (engine::Button* button = _playButton.Get()) play_ = button->OnClick().Subscribe([this] { Play(); });
  if (LevelManager* level = Level())
    pathSelected_ = level->OnPathSelected.Subscribe([this](int) { RefreshSelection(); });
}

void PathSelectionScreen::OnDisable() {
  play_.Reset();
  pathSelected_.Reset();
}

void PathSelectionScreen::ShowButton(const engine::Ref<engine::GameObject>& object,
                                     const engine::Ref<PathSelectionButton>& button, int option) {
  LevelManager* level = Level();
  const LevelNode* node = level ? level->GetCurrentNode() : nullptr;
  // An option of -1, or one beyond the node's list, leaves the object as it is, which is off,
  // because OpenScreen switches all three off before calling this.
  if (option < 0 || !node || option >= static_cast<int>(node->pathOptions.size())) return;
  SetActive(object, true);
  if (PathSelectionButton* b = button.Get()) {
    // RefreshSelection compares this index with the chosen path, so it has to be set before the
    // refresh that ends the opening.
    b->SetPathIndex(option);
    b->ShowPath(node->pathOptions[static_cast<std::size_t>(option)]);
  }
}

void PathSelectionScreen::OpenScreen(const ScreenParameters& parameters) {
  ScreenBaseGameState::OpenScreen(parameters);
  // Listening may have begun before the level manager was there (the screen woke first).
  if (!pathSelected_.Active()) {
    if (LevelManager* level = Level())
      pathSelected_ = level->OnPathSelected.Subscribe([this](int) { RefreshSelection(); });
  }

  // All three go off first, so that a fork with fewer paths shows no button left from an earlier
  // one.
  SetActive(LeftSelectionButton, false);
  SetActive(CenterSelectionButton, false);
  SetActive(RightSelectionButton, false);
  LevelManager* level = Level();
  const bool inRoom = level && level->GetCurrentRoom();
  const LevelNode* node = level ? level->GetCurrentNode() : nullptr;
  if (level && !inRoom && node && node->IsPathChoice() && !node->pathOptions.empty()) {
    const int options = static_cast<int>(node->pathOptions.size());
    ShowButton(LeftSelectionButton, leftPathButton, LeftButtonOption(options));
    ShowButton(CenterSelectionButton, centerPathButton, CenterButtonOption(options));
    ShowButton(RightSelectionButton, rightPathButton, RightButtonOption(options));
  }
  RefreshSelection();
  SetActive(SelectAPath, !inRoom);

  // Stopped in both modes: a timer left from an earlier opening could otherwise play by itself at
  // a fork, or run beside the new one and step the level twice.
  StopSequence(camera_);
  StopSequence(autoPlay_);
  if (inRoom) {
    // The short delay puts the camera change after the opening but well ahead of the automatic
    // play.
    camera_ = Invoke(
        [] {
          if (!CameraManager::IsInstanceNull())
            CameraManager::Instance()->ChangeCameraByGameState(GameStates::Transitioning);
        },
        kCameraDelay);
    autoPlay_ = Invoke([this] { Play(); }, kAutoPlayDelay);
  }
}

void PathSelectionScreen::RefreshSelection() {
  LevelManager* level = Level();
  const bool inRoom = level && level->GetCurrentRoom();
  if (engine::Button* play = _playButton.Get())
    play->gameObject().SetActive(level && !inRoom && level->HasPathSelected());
  const int chosen = level ? level->GetSelectedPathIndex() : -1;
  for (const engine::Ref<PathSelectionButton>& ref : {leftPathButton, centerPathButton, rightPathButton}) {
    // The test for 0 or more matters: with nothing chosen the index is -1, which is also the index
    // of a button that was never given a path, and the two would match.
    if (PathSelectionButton* b = ref.Get()) b->SetSelected(chosen >= 0 && b->GetPathIndex() == chosen);
  }
}

void PathSelectionScreen::Play() {
  LevelManager* level = Level();
  if (!level) return;
  // Worked out before ProgressToNext, since that call moves the level on and the answer may differ
  // afterwards.
  const bool choosingLane = !level->GetCurrentRoom() && level->IsAtStartPoint() && level->HasPathSelected();
  // When the level manager refuses the step, nothing is counted and the game state stays.
  if (!level->ProgressToNext()) return;
  if (choosingLane) RunTally::Count("lanesChosen");
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->SetGameState(GameStates::Transitioning);
}

}  // namespace game
