/*
 * Flies a pooled coin icon to a counter and credits its value on arrival. Initialize stores the
 * flight's data and starts one of two sequences: a short wait, or a random wait followed by a
 * burst outwards. Both end in FlyTo, whose completion calls Complete to credit, notify and return
 * the coin to the pool. inFlight_ ties these steps together: set at launch, cleared on landing.
 */
#include "game/economy/FlyingUiCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ResourcesManager.h"
#include "game/services/HapticManager.h"
#include "game/services/PoolManager.h"
#include "game/services/RunTally.h"

namespace game {

void FlyingUiCoin::Awake() {
  // Remembered because a flight moves the coin under another parent; Complete puts it back here.
  if (engine::Transform* parent = transform().Parent()) m_ParentTransform = &parent->gameObject();
}

float FlyingUiCoin::PixelsPerUnit() const {
  const engine::Transform* parent = transform().Parent();
  const float scale = parent ? parent->LossyScale().x : 1.0f;
  // A scale of zero or less counts as 1, so the burst distance neither collapses nor flips.
  return scale > 0.0f ? scale : 1.0f;
}

void FlyingUiCoin::Initialize(ResourceType type, glm::vec3 targetPosition, glm::vec3 initialPosition, float value,
                              bool canExplode, std::function<void()> onComplete) {
  // The old sequence is stopped first; left waiting, it would later send the coin to the old
  // target.
  StopSequence(flight_);
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // Dropped, not finished: finishing a flight would credit it.
  tweens.Kill(transform());
  type_ = type;
  value_ = value;
  onComplete_ = std::move(onComplete);
  inFlight_ = true;
  if (engine::Image* image = _RewardImage.Get()) image->SetSprite(ResourcesManager::GetIcon(type));

  if (canExplode) {
    transform().SetLocalScale(glm::vec3(0.0f));  // unseen until its turn comes
    flight_ = StartSequence(Explode(initialPosition, targetPosition));
    return;
  }
  gameObject().SetActive(true);
  transform().SetLocalScale(glm::vec3(0.0f));
  tweens.Scale(transform(), look.plainScale, look.plainGrow).SetEase(engine::Ease::InOutElastic).SetUpdate(true);
  transform().SetPosition(initialPosition);
  // The lambda captures nothing and takes the coin and target as parameters. Parameters live in
  // the coroutine's frame, while captures would be gone with the temporary lambda once the wait
  // suspends.
  flight_ = StartSequence([](FlyingUiCoin& coin, glm::vec3 target) -> engine::Sequence {
    co_await engine::WaitRealtime(coin.look.plainDelay);
    coin.FlyTo(target);
  }(*this, targetPosition));
}

engine::Sequence FlyingUiCoin::Explode(glm::vec3 start, glm::vec3 target) {
  engine::Random& random = scene().cosmeticRandom();
  // Each coin draws its own delay, so coins sent together don't all burst at the same moment.
  co_await engine::WaitRealtime(random.Range(0.0f, look.explodeDelay));
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  tweens.Kill(transform());
  gameObject().SetActive(true);
  transform().SetLocalScale(glm::vec3(0.0f));
  tweens.Scale(transform(), look.explodeScale, look.explodeGrow).SetEase(engine::Ease::InOutElastic).SetUpdate(true);
  transform().SetPosition(start);
  // Canvas units become pixels here: with a radius of 600 and a layer scale of 0.5, the coin lands
  // at most 300 pixels from its start.
  const glm::vec2 out = random.InsideUnitCircle() * look.explodeRadius * PixelsPerUnit();
  tweens.Move(transform(), start + glm::vec3(out, 0.0f), look.explodeDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetUpdate(true)
      .SetLink(*this)
      .OnComplete([this, target] { FlyTo(target); });
}

void FlyingUiCoin::FlyTo(glm::vec3 target) {
  engine::TweenSystem::For(scene())
      .Move(transform(), target, look.flightDuration)
      .SetEase(_CoinMoveEase)
      .SetUpdate(true)
      .SetLink(*this)
      .OnComplete([this] { Complete(); });
}

void FlyingUiCoin::Complete() {
  if (!inFlight_) return;
  // Cleared before the credit and the callbacks, so that finding it set again further down means
  // one of them started a new flight.
  inFlight_ = false;
  ResourcesManager::AddResources(type_, value_);
  HapticManager::Haptic(engine::HapticKind::LightImpact);
  RunTally::Count("rewardsLanded");
  // Moved out first: the action may start this coin again.
  std::function<void()> action = std::move(onComplete_);
  onComplete_ = nullptr;
  if (action) action();
  // Listeners get a truncated value while the credit used the full one: 2.7 credits 2.7 and raises
  // 2.
  OnRewardMoveComplete.Raise(type_, static_cast<int>(value_));
  if (inFlight_) return;  // sent off again by a listener
  if (engine::GameObject* parent = m_ParentTransform.Get())
    gameObject().transform().SetParent(&parent->transform(), false);
  if (!PoolManager::IsInstanceNull()) {
    PoolManager::Instance()->BackToPool(gameObject(), ePoolItem::FlyingReward);
  } else {
    // With no pool to take it, the coin is only hidden.
    gameObject().SetActive(false);
  }
}

}  // namespace game
