/*
 * Moves one thrown loot item through its whole life as a single coroutine that advances once per
 * frame. Initialize fixes the landing point and the ground height, then starts Play, which awaits
 * Hop for each bounce and finally destroys the object. Play and Hop both read _groundY, so it has
 * to be set before the sequence starts.
 */
#include "game/economy/ResourceItemAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "game/economy/ResourcesManager.h"

namespace game {

// The direction is not normalised here, so its length multiplies the distance. The item's current
// height becomes the ground it lands on.
void ResourceItemAnimation::Initialize(ResourceType type, float /*amount*/, glm::vec3 direction,
                                       float explosionDistance) {
  if (engine::Image* image = icon.Get()) image->SetSprite(ResourcesManager::GetIcon(type));
  // Looks only: the cosmetic generator, so the game's own draws are not disturbed.
  engine::Random& random = scene().cosmeticRandom();
  // With the default settings the jump peaks between 3.2 and 4.8 m and the throw lasts 0.64 to
  // 0.96 s.
  const float jump = settings.jumpHeight * random.Range(0.8f, 1.2f);
  const float fall = settings.fallDuration * random.Range(0.8f, 1.2f);
  const glm::vec3 start = transform().Position();
  _targetPosition = start + direction * explosionDistance;
  _groundY = start.y;
  // A running sequence is stopped first, since two of them would both write the position.
  StopSequence(sequence_);
  sequence_ = StartSequence(Play(start, jump, fall));
}

engine::Sequence ResourceItemAnimation::Hop(float height, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
    // Clamping ends the half sine at the ground even when a long frame overshoots; past 1 it would
    // dip below. A zero duration skips the loop, so nothing is divided by zero.
    const float u = std::min(elapsed / duration, 1.0f);
    glm::vec3 p = transform().Position();
    p.y = _groundY + height * std::sin(engine::math::kPi * u);
    transform().SetPosition(p);
  }
}

engine::Sequence ResourceItemAnimation::Play(glm::vec3 start, float jumpHeight, float fallDuration) {
  // The throw: straight over the ground, up and down in an arc.
  float elapsed = 0.0f;
  while (elapsed < fallDuration) {
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
    const float u = elapsed / fallDuration;
    const float along = std::min(u, 1.0f);
    glm::vec3 p = start + (_targetPosition - start) * along;
    // Replaces the interpolated height, so any vertical part of the direction has no effect.
    p.y = _groundY + jumpHeight * std::sin(engine::math::kPi * std::min(u, 1.0f));
    transform().SetPosition(p);
  }
  // Lands exactly on the target, also when a zero fall duration skipped the loop.
  transform().SetPosition({_targetPosition.x, _groundY, _targetPosition.z});
  co_await Hop(settings.bounceHeight1, settings.bounceDuration1);
  co_await Hop(settings.bounceHeight2, settings.bounceDuration2);
  transform().SetPosition({_targetPosition.x, _groundY, _targetPosition.z});
  co_await engine::Wait(settings.waitBeforeBounceDuration);

  // A last pulse: in to the smaller size easing in, back out easing out.
  engine::Transform& t = transform();
  const glm::vec3 rest = t.LocalScale();
  const glm::vec3 small = rest * settings.finalScaleAmount;
  const float half = 0.5f * settings.finalScaleDuration;
  for (int phase = 0; phase < 2; ++phase) {
    elapsed = 0.0f;
    while (elapsed < half) {
      co_await engine::NextFrame();
      elapsed += time().deltaTime;
      const float u = std::min(elapsed / half, 1.0f);
      // Halfway through a phase this gives 0.25 going in and 0.75 coming out; with a final scale
      // of 0.8 both are 0.95 of the rest size.
      const float eased = phase == 0 ? u * u : 1.0f - (1.0f - u) * (1.0f - u);
      t.SetLocalScale(phase == 0 ? glm::mix(rest, small, eased) : glm::mix(small, rest, eased));
    }
  }
  t.SetLocalScale(rest);
  if (starBurst && *starBurst) {
    const engine::Image* image = icon.Get();
    const glm::vec3 at = image ? image->transform().Position() : t.Position();
    scene().Instantiate(*starBurst, at, engine::math::kIdentity);
  }
  // Comes last because the sequence runs on the object being destroyed.
  scene().Destroy(gameObject());
}

}  // namespace game
