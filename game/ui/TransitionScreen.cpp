/*
 * Drives a fade-in, hold and fade-out as one coroutine, Run, which awaits FadeTo for both fades.
 * Starting or closing raises run_, and a run whose number no longer matches gives up after its
 * event.
 */
#include "game/ui/TransitionScreen.h"

#include <algorithm>
#include <any>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Phase times a little shorter than a frame still end on that frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void TransitionScreen::Awake() {
  ScreenBase::Awake();
  if (!transitionImage) transitionImage = gameObject().GetComponent<engine::Image>();
  SetAlpha(0.0f);
}

void TransitionScreen::SetAlpha(float alpha) {
  if (engine::Image* image = transitionImage.Get()) image->SetAlpha(alpha);
}

void TransitionScreen::OpenScreen(const ScreenParameters& parameters) {
  ScreenBase::OpenScreen(parameters);
  float times[3] = {defaultFadeInDuration, defaultHoldDuration, defaultFadeOutDuration};
  for (std::size_t i = 0; i < 3 && i < parameters.size(); ++i) {
    // Only an exact float is taken; an int or double keeps the default. A single 0.5f gives phase
    // times of 0.5, 1 and 1 with the default settings.
    if (const float* value = std::any_cast<float>(&parameters[i])) times[i] = *value;
  }
  StartTransition(times[0], times[1], times[2]);
}

void TransitionScreen::CloseScreen() {
  ScreenBase::CloseScreen();
  ++run_;
  sequence_.Stop();
  sequence_ = {};
  SetAlpha(0.0f);
  currentState = TransitionState::Idle;
}

void TransitionScreen::StartTransition() {
  StartTransition(defaultFadeInDuration, defaultHoldDuration, defaultFadeOutDuration);
}

void TransitionScreen::StartTransition(float fadeIn, float hold, float fadeOut) {
  if (!transitionImage) return;
  ++run_;
  sequence_.Stop();
  fadeInDuration = std::max(0.0f, fadeIn);
  holdDuration = std::max(0.0f, hold);
  fadeOutDuration = std::max(0.0f, fadeOut);
  sequence_ = StartSequence(Run(fadeInDuration, holdDuration, fadeOutDuration, run_));
}

engine::Sequence TransitionScreen::FadeTo(float target, float duration) {
  engine::Image* image = transitionImage.Get();
  if (!image) co_return;
  const float start = image->Alpha();
  double elapsed = 0.0;
  // A duration of 0 skips the loop, so there is no division by it and the target is set at once.
  while (elapsed + kTimeSlack < duration) {
    co_await engine::NextFrame();
    // The image may have gone away during the wait, so it is fetched again.
    image = transitionImage.Get();
    if (!image) co_return;
    elapsed += time().deltaTime;
    const float t = static_cast<float>(std::min(1.0, elapsed / duration));
    // The curve gives the share of the way to the target: 0.25 means alpha 0.25 when fading from 0
    // to 1, but 0.75 from 1 to 0.
    image->SetAlpha(start + std::clamp(fadeCurve.Evaluate(t), 0.0f, 1.0f) * (target - start));
  }
  // Lands exactly on the target, whatever value the curve ends at.
  image->SetAlpha(target);
}

// Listeners of the phase events may close or restart the transition; a newer run (or none)
// then owns the screen, and this one stops right there.
engine::Sequence TransitionScreen::Run(float fadeIn, float hold, float fadeOut, std::uint64_t run) {
  currentState = TransitionState::FadingIn;
  co_await FadeTo(1.0f, fadeIn);
  OnFadeInComplete.Raise();
  if (run != run_) co_return;

  currentState = TransitionState::Holding;
  co_await engine::Wait(hold);
  OnHoldDurationComplete.Raise();
  if (run != run_) co_return;

  currentState = TransitionState::FadingOut;
  co_await FadeTo(0.0f, fadeOut);
  // Set before the event, so that a transition started by a listener does not have its state
  // overwritten.
  currentState = TransitionState::Idle;
  OnTransitionComplete.Raise();
  if (run != run_) co_return;
  // The handle is dropped first, so that Stop in CloseScreen does not act on the coroutine that is
  // making the call.
  sequence_ = {};
  CloseScreen();
}

}  // namespace game
