#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/ScreenBaseGameState.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class PathSelectionButton;

// The screen of PathSelection. At a fork's start point (no current room) it shows one button per
// path option of the fork, on the lane that holds it, and the play button once a path is chosen;
// after a room is completed (the player object still stands in it) it shows no path buttons and
// plays by itself 2 seconds after opening.
//
// The play action steps the level manager on (ProgressToNext) and switches the game to
// Transitioning, which shows the travel screen while the player object moves.
class PathSelectionScreen : public ScreenBaseGameState {
 public:
  static constexpr double kCameraDelay = 0.1;
  static constexpr double kAutoPlayDelay = 2.0;

  engine::Ref<engine::Button> _playButton;
  engine::Ref<engine::GameObject> SelectAPath;
  engine::Ref<engine::GameObject> LeftSelectionButton;
  engine::Ref<engine::GameObject> RightSelectionButton;
  engine::Ref<engine::GameObject> CenterSelectionButton;
  // Looked up on the three button objects when the screen is created.
  engine::Ref<PathSelectionButton> leftPathButton;
  engine::Ref<PathSelectionButton> rightPathButton;
  engine::Ref<PathSelectionButton> centerPathButton;

  // The path option index each button shows for a fork of `options` paths: -1 for a hidden button.
  static int LeftButtonOption(int options);
  static int CenterButtonOption(int options);
  static int RightButtonOption(int options);

  void OpenScreen(const ScreenParameters& parameters) override;
  // The play action.
  void Play();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowButton(const engine::Ref<engine::GameObject>& object, const engine::Ref<PathSelectionButton>& button,
                  int option);
  // Play button and the chosen lane's highlight, from the level manager's progress.
  void RefreshSelection();

  engine::Subscription play_;
  engine::Subscription pathSelected_;
  engine::SequenceHandle camera_;
  engine::SequenceHandle autoPlay_;
};

}  // namespace game
