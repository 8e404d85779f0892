#include "game/scene/Autopilot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/scene/AutopilotNodeScreens.h"
#include "game/scene/AutopilotPerkScreens.h"
#include "game/scene/AutopilotTalentScreens.h"
#include "game/ui/FailScreen.h"
#include "game/ui/HomeScreen.h"
#include "game/ui/WinScreen.h"

namespace game {

namespace {

// The open screen of type S (not fading out) and its button, when it is there to be pressed.
template <class S>
engine::Button* ButtonOf(engine::Scene& scene, engine::Ref<engine::Button> S::*button) {
  S* screen = scene.FindObjectOfType<S>();
  if (!screen || screen->IsClosing()) return nullptr;
  engine::Button* b = (screen->*button).Get();
  return b && b->IsActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

}  // namespace

Autopilot::Autopilot(std::uint64_t seed) : steering_(seed), seed_(seed) {
  for (const char* kind : {"play", "next", "retry"}) clicksByKind_[kind] = 0;

  // Before play is pressed on the home screen: a talent or a weapon bought with the coins.
  AddTalentScreens(*this);
  // The screens that end and begin a level: the button of the screen of the game state.
  AddScreen([](engine::Scene& scene, std::uint64_t) -> AutopilotPress {
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game) return {};
    switch (game->GameState()) {
      case GameStates::Idle:
        return {ButtonOf(scene, &HomeScreen::_playButton), "play"};
      case GameStates::GameComplete:
        return {ButtonOf(scene, &WinScreen::m_NextLevel), "next"};
      case GameStates::GameOver:
        return {ButtonOf(scene, &FailScreen::m_RetryButton), "retry"};
      default:
        return {};
    }
  });
  AddNodeScreens(*this);
  AddPerkScreens(*this);
}

AutopilotPress Autopilot::WantedButton(engine::Scene& scene) const {
  // One seed per decision: it changes only when a click has been made.
  const std::uint64_t choice =
      engine::Random(seed_ * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(clicks_)).NextUInt();
  for (const AutopilotScreen& screen : screens_) {
    AutopilotPress press = screen(scene, choice);
    if (press.button) return press;
  }
  return {};
}

bool Autopilot::ClickPoint(engine::Scene& scene, const engine::Button& button, glm::vec2& point) {
  const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  auto* canvases = scene.GetSystem<engine::CanvasSystem>();
  if (!rect || !canvases) return false;
  const engine::UIRect onScreen = rect->ScreenRect();
  if (onScreen.Width() <= 0.0f || onScreen.Height() <= 0.0f) return false;
  point = onScreen.Center();
  const glm::vec2 screen = engine::Input::Of(scene).Pending().screenSize;
  if (point.x < 0.0f || point.y < 0.0f || point.x > screen.x || point.y > screen.y) return false;
  // What a finger there would touch: the button itself or a part of it (its label, its icon).
  const engine::Graphic* hit = canvases->Raycast(point);
  return hit && hit->transform().IsChildOf(button.transform());
}

glm::vec2 Autopilot::Steer(engine::Scene& scene) { return steering_.Stick(scene, playingSteps_); }

void Autopilot::BeforeStep(engine::Scene& scene) {
  ++steps_;
  engine::Input& input = engine::Input::Of(scene);

  // A press made last step: lift the finger where it went down, which clicks the button.
  const bool lifting = !pressingKind_.empty();
  if (lifting) {
    input.SetPointer(pressPoint_, false, false);
    ++clicks_;
    ++clicksByKind_[pressingKind_];
    pressingKind_.clear();
    cooldown_ = kCooldownSteps;
  }

  const GameManager* game = scene.FindObjectOfType<GameManager>();
  const bool playing = game && game->GameState() == GameStates::Playing;
  stick_ = playing ? Steer(scene) : glm::vec2(0.0f);
  input.SetGamepadStick(stick_);
  if (playing) ++playingSteps_;

  if (lifting) return;
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  const AutopilotPress wanted = WantedButton(scene);
  glm::vec2 point{0.0f};
  if (!wanted.button || !ClickPoint(scene, *wanted.button, point)) {
    seen_ = {};
    seenFor_ = 0;
    return;
  }
  if (seen_.Get() != wanted.button) {
    seen_ = wanted.button;
    seenFor_ = 0;
  }
  if (++seenFor_ < kReactionSteps) return;
  input.SetPointer(point, true, true);
  pressingKind_ = wanted.kind;
  pressPoint_ = point;
  seen_ = {};
  seenFor_ = 0;
}

nlohmann::json Autopilot::Report() const {
  return {{"steps", steps_}, {"playingSteps", playingSteps_}, {"clicks", clicksByKind_}};
}

}  // namespace game
