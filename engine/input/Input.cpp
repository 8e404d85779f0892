/*
 * Turns device writes that arrive at any moment into one stable set of values per step. Writers
 * change only pending_; Sample copies it to frame_, after keeping the old frame_ in previous_ for
 * edge tests. It then updates the joystick and picks the movement axes. Releases that would hide
 * an unsampled press wait in a queue until that press has been sampled.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

namespace {

float FiniteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }
glm::vec2 Finite(glm::vec2 v) { return {FiniteOr0(v.x), FiniteOr0(v.y)}; }

// Dividing only when the length exceeds 1 also keeps a zero vector away from a division by zero.
glm::vec2 ClampLength(glm::vec2 v) {
  const float m = glm::length(v);
  return m > 1.0f ? v / m : v;
}

}  // namespace

Input::Input(Scene& scene) : SceneSystem(scene) {}

Input& Input::Of(Scene& scene) { return scene.AddSystem<Input>(); }

void Input::Submit(const InputFrame& frame) {
  pending_ = frame;
  pending_.screenSize = Finite(frame.screenSize);
  pending_.pointer.position = Finite(frame.pointer.position);
  pending_.stick = Finite(frame.stick);
  // A whole frame replaces everything, so a release queued earlier must not overwrite it after the
  // next sample.
  pointerReleaseQueued_ = false;
  keyReleasesQueued_ = 0;
}

void Input::SetPointer(glm::vec2 position, bool down, bool present) {
  const PointerState next{Finite(position), down, present};
  if (pointerReleaseQueued_) {
    if (!down) {
      queuedPointer_ = next;  // still released: the next step keeps the press, then this
      return;
    }
    pointerReleaseQueued_ = false;  // pressed again before the step: one hold, as far as it sees
  } else if (!down && pending_.pointer.down && !frame_.pointer.down) {
    // Pressed and released between two steps: the next step sees the press where it happened,
    // the one after sees the release.
    pointerReleaseQueued_ = true;
    queuedPointer_ = next;
    return;
  }
  pending_.pointer = next;
}

void Input::SetKey(Key key, bool held) {
  if (key >= Key::Count) return;
  const std::uint64_t bit = KeyBit(key);
  // The key went down since the last sample, so its bit stays set in pending_ and the release is
  // only noted; pressing it again before the step cancels the note.
  if (!held && pending_.KeyHeld(key) && !frame_.KeyHeld(key)) {
    keyReleasesQueued_ |= bit;
    return;
  }
  keyReleasesQueued_ &= ~bit;
  pending_.SetKey(key, held);
}

void Input::SetGamepadStick(glm::vec2 stick) { pending_.stick = Finite(stick); }

void Input::SetScreenSize(glm::vec2 size) { pending_.screenSize = Finite(size); }

// Zero unless the pointer was down or present in both frames, so a new touch far from the last one
// causes no jump.
glm::vec2 Input::PointerDelta() const {
  const bool had = previous_.pointer.down || previous_.pointer.present;
  const bool has = frame_.pointer.down || frame_.pointer.present;
  return had && has ? frame_.pointer.position - previous_.pointer.position : glm::vec2(0.0f);
}

void Input::Sample() {
  ++samples_;
  previous_ = frame_;
  frame_ = pending_;
  // Queued releases go in after the copy: frame_ keeps the press for this step, and the next
  // sample picks up the release.
  if (pointerReleaseQueued_) {
    pending_.pointer = queuedPointer_;
    pointerReleaseQueued_ = false;
  }
  if (keyReleasesQueued_ != 0) {
    pending_.keys &= ~keyReleasesQueued_;
    keyReleasesQueued_ = 0;
  }

  const PointerState& p = frame_.pointer;
  pointerOverUI_ = (p.down || p.present) && blocker_ && blocker_(p.position);

  if (!p.down) {
    joystick_.Release();
  } else if (PointerPressed()) {
    joystick_.Release();
    if (!pointerOverUI_) joystick_.Press(p.position, frame_.screenSize);
  } else if (joystick_.Active()) {
    joystick_.Drag(p.position);
  }

  const auto held = [&](Key a, Key b) { return frame_.KeyHeld(a) || frame_.KeyHeld(b); };
  // Opposite keys cancel out. D with W gives (1, 1), scaled to about (0.71, 0.71), so diagonals
  // are no faster.
  keyboardAxes_ = ClampLength({(held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f),
                               (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f)});
  gamepadAxes_ = ClampLength(glm::clamp(frame_.stick, glm::vec2(-1.0f), glm::vec2(1.0f)));

  // The longest input wins; on a tie the joystick, then the gamepad.
  axes_ = joystick_.Value();
  if (glm::length(gamepadAxes_) > glm::length(axes_)) axes_ = gamepadAxes_;
  if (glm::length(keyboardAxes_) > glm::length(axes_)) axes_ = keyboardAxes_;
}

}  // namespace engine
