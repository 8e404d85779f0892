#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/EnumNames.h"
#include "game/ui/ScreenBase.h"

namespace engine {
class Image;
}

namespace game {

// The full-screen fade (overlay screen Transition): its image fades in, holds and fades out,
// and each phase's end is announced through a static event; at the end the screen closes.
// Opening it starts a transition with the default phase times, or with the float parameters
// given (0 fade-in, 1 hold, 2 fade-out). Phases run on game time.
class TransitionScreen : public ScreenBase {
 public:
  enum class TransitionState : std::int32_t { Idle = 0, FadingIn = 1, Holding = 2, FadingOut = 3 };

  static inline engine::StaticEvent<> OnFadeInComplete;
  static inline engine::StaticEvent<> OnHoldDurationComplete;
  static inline engine::StaticEvent<> OnTransitionComplete;

  // The image whose alpha is animated; the screen's own image when not set.
  engine::Ref<engine::Image> transitionImage;
  float defaultFadeInDuration = 1.0f;
  float defaultHoldDuration = 1.0f;
  float defaultFadeOutDuration = 1.0f;
  engine::AnimationCurve fadeCurve;
  TransitionState currentState = TransitionState::Idle;
  float fadeInDuration = 0.0f;
  float holdDuration = 0.0f;
  float fadeOutDuration = 0.0f;

  void OpenScreen(const ScreenParameters& parameters) override;
  void CloseScreen() override;
  // Starts (restarts) a transition; nothing without an image or while the screen is off.
  void StartTransition();
  void StartTransition(float fadeIn, float hold, float fadeOut);
  TransitionState GetCurrentState() const { return currentState; }
  bool IsRunning() const { return sequence_.Running(); }

 protected:
  void Awake() override;

 private:
  engine::Sequence Run(float fadeIn, float hold, float fadeOut, std::uint64_t run);
  engine::Sequence FadeTo(float target, float duration);
  void SetAlpha(float alpha);

  engine::SequenceHandle sequence_;
  std::uint64_t run_ = 0;
};

template <>
struct EnumTraits<TransitionScreen::TransitionState> {
  static constexpr std::array<std::string_view, 4> names{"Idle", "FadingIn", "Holding", "FadingOut"};
};

}  // namespace game
