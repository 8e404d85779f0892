/*
 * Turns key presses and clicks of the watched button into one toggle, which keeps the time scale,
 * the panel, the sound and the haptics in step.
 */
#include "frontend/demo/DemoController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace frontend {

// The handler captures this controller, so the subscription is held as a member; watching another
// button replaces it.
void DemoController::WatchButton(engine::Button& button) {
  buttonClick_ = button.OnClick().Subscribe([this] { TogglePause(); });
}

void DemoController::TogglePause() {
  paused_ = !paused_;
  // Resuming sets the scale to 1, not to the value it had before the pause.
  scene().time().timeScale = paused_ ? 0.0f : 1.0f;
  if (engine::GameObject* panel = pausePanel.Get()) panel->SetActive(paused_);
  if (engine::AudioSource* s = sound.Get()) s->PlayOneShot("MenuOpen", 0.6f);
  engine::Haptics::Play(engine::HapticKind::Selection);
}

void DemoController::Update() {
  const engine::Input& input = engine::Input::Of(scene());
  if (input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::Pause)) TogglePause();
  if (input.PointerPressed()) {
    if (engine::AudioSource* s = sound.Get()) s->PlayOneShot("MenuClick", 0.4f);
    engine::Haptics::Play(engine::HapticKind::LightImpact);
  }
}

}  // namespace frontend
