#include "game/scene/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scene/AutopilotPerkScreens.h"
#include "game/scene/AutopilotTalentScreens.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"
#include "game/ui/FailScreen.h"
#include "game/ui/HomeScreen.h"
#include "game/ui/WinScreen.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.28318531f;
// Half the extent of the wander over a wagon: across it and along it, in world units.
constexpr glm::vec2 kWanderExtent{0.6f, 1.6f};
// Closer than this to its mark the character stands; from kSlowDownDistance on it tilts fully.
constexpr float kArrivedDistance = 0.1f;
constexpr float kSlowDownDistance = 1.0f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 NormalizedOrZero(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

// The open screen of type S (not fading out) and its button, when it is there to be pressed.
template <class S>
engine::Button* ButtonOf(engine::Scene& scene, engine::Ref<engine::Button> S::*button) {
  S* screen = scene.FindObjectOfType<S>();
  if (!screen || screen->IsClosing()) return nullptr;
  engine::Button* b = (screen->*button).Get();
  return b && b->IsActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

}  // namespace

Autopilot::Autopilot(std::uint64_t seed) : seed_(seed) {
  engine::Random random(seed);
  // Periods of 15 to 25 s across the wagon and 25 to 40 s along it: a slow stroll that covers
  // the deck without running into its ends every few steps.
  frequency_ = {kTwoPi / random.Range(15.0f, 25.0f), kTwoPi / random.Range(25.0f, 40.0f)};
  phase_ = {random.Range(0.0f, kTwoPi), random.Range(0.0f, kTwoPi)};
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

glm::vec2 Autopilot::Steer(engine::Scene& scene) const {
  const PlayerController* player = scene.FindObjectOfType<PlayerController>();
  const TrainController* train = scene.FindObjectOfType<TrainController>();
  if (!player || !train) return glm::vec2(0.0f);
  const glm::vec3 at = player->transform().Position();

  // The wagon nearest to the character, the locomotive when there is none.
  const engine::Transform* anchor = &train->transform();
  float best = std::numeric_limits<float>::max();
  for (ITrainUnit* unit : train->TrainUnitHandler().AttachedUnits()) {
    if (!unit) continue;
    const engine::Transform& t = unit->Transform();
    const float d = glm::length(Flat(t.Position() - at));
    if (d < best) {
      best = d;
      anchor = &t;
    }
  }

  const float t = static_cast<float>(playingSteps_) * engine::Time::kStep;
  const glm::vec3 across = NormalizedOrZero(Flat(anchor->Right()));
  const glm::vec3 along = NormalizedOrZero(Flat(anchor->Forward()));
  const glm::vec3 mark = anchor->Position() + across * (kWanderExtent.x * std::sin(frequency_.x * t + phase_.x)) +
                         along * (kWanderExtent.y * std::sin(frequency_.y * t + phase_.y));
  const glm::vec3 toMark = Flat(mark - at);
  const float distance = glm::length(toMark);
  if (distance < kArrivedDistance) return glm::vec2(0.0f);

  // The character's controller walks along r·x + f·y for a stick (x, y), with r and f the
  // camera's right and forward laid flat on the ground (world axes without a camera): solve
  // that for the direction to the mark.
  glm::vec3 r{1.0f, 0.0f, 0.0f}, f{0.0f, 0.0f, 1.0f};
  if (const engine::Camera* camera = player->mainCamera.Get()) {
    const glm::vec3 cr = NormalizedOrZero(Flat(camera->transform().Right()));
    const glm::vec3 cf = NormalizedOrZero(Flat(camera->transform().Forward()));
    if (std::abs(cr.x * cf.z - cf.x * cr.z) > 0.1f) {
      r = cr;
      f = cf;
    }
  }
  const glm::vec3 d = toMark / distance;
  const float det = r.x * f.z - f.x * r.z;
  const glm::vec2 stick{(d.x * f.z - f.x * d.z) / det, (r.x * d.z - d.x * r.z) / det};
  const float tilt = kMaxTilt * std::min(1.0f, distance / kSlowDownDistance);
  return glm::normalize(stick) * tilt;
}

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
