#include "game/scene/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/EnemyAIController.h"
#include "game/player/PlayerController.h"
#include "game/player/WeaponsManager.h"
#include "game/train/CargoUnit.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"
#include "game/train/WagonLink.h"
#include "game/traps/ExplosiveProps.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.28318531f;
// Half the extent of the stroll over a wagon: across it and along it, in world units.
constexpr glm::vec2 kStrollExtent{0.6f, 1.6f};
// Closer than this to its mark the character stands; from kSlowDownDistance on it tilts fully.
constexpr float kArrivedDistance = 0.15f;
constexpr float kSlowDownDistance = 1.0f;
// The fight is looked at every this many steps (a quarter of a second).
constexpr int kLookEvery = 15;
constexpr int kLookEveryNearHazards = 5;
// Enemies further than this from the character are no one's concern yet.
constexpr float kThreatRange = 45.0f;
// Spots on a deck to stand on, in the wagon's frame: along it up to this far from its middle
// (a little short of the link points at its ends), and across it.
constexpr float kDeckHalfLength = 3.0f;
constexpr float kDeckHalfWidth = 0.5f;
constexpr float kDeckHeight = 2.0f;
// Near a link point the stick pushes across the gap.
constexpr float kAtLinkPoint = 0.45f;
// Keep this much further from a hazard than its reach.
constexpr float kHazardMargin = 1.5f;
// Closer than this an enemy's blows land: the spot to stand on keeps out of it where it can.
constexpr float kKeepAway = 6.0f;
// Enemies that shoot from afar: within this distance, the character keeps moving, this far
// either way along the deck, turning every kDodgePeriod seconds.
constexpr float kShotReach = 16.0f;
constexpr float kDodgeStep = 2.2f;
constexpr float kDodgePeriod = 1.1f;
// An enemy that blows itself up hurts this far around it.
constexpr float kExploderReach = 4.0f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flat(a - b)); }

glm::vec3 NormalizedOrZero(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

// The wagon whose deck the character stands on, or none.
CargoUnit* WagonUnder(const PlayerController& player) {
  const engine::NavMeshAgent* agent = player.Agent();
  const engine::NavMeshSurface* surface = agent && agent->IsActiveAndEnabled() ? agent->Surface() : nullptr;
  return surface ? surface->gameObject().GetComponentInParent<CargoUnit>() : nullptr;
}

std::vector<CargoUnit*> Wagons(const TrainController& train) {
  std::vector<CargoUnit*> out;
  for (ITrainUnit* unit : train.TrainUnitHandler().AttachedUnits()) {
    if (auto* wagon = dynamic_cast<CargoUnit*>(unit)) out.push_back(wagon);
  }
  return out;
}

bool Shoots(EnemyBehavior b) {
  return b == EnemyBehavior::Shooting || b == EnemyBehavior::ThrowingProjectile || b == EnemyBehavior::AcidSpitter ||
         b == EnemyBehavior::Boss;
}

WagonLink* LinkOf(const CargoUnit* wagon) { return wagon ? wagon->gameObject().GetComponent<WagonLink>() : nullptr; }

}  // namespace

AutopilotSteering::AutopilotSteering(std::uint64_t seed) {
  engine::Random random(seed);
  // Periods of 15 to 25 s across the wagon and 25 to 40 s along it: a slow stroll that covers
  // the deck without running into its ends every few steps.
  frequency_ = {kTwoPi / random.Range(15.0f, 25.0f), kTwoPi / random.Range(25.0f, 40.0f)};
  phase_ = {random.Range(0.0f, kTwoPi), random.Range(0.0f, kTwoPi)};
  dodgePhase_ = random.Range(0.0f, 2.0f * kDodgePeriod);
}

glm::vec3 AutopilotSteering::GoalPoint() const {
  const CargoUnit* wagon = goal_.Get();
  return wagon ? wagon->transform().TransformPoint(goalLocal_) : glm::vec3(0.0f);
}

bool AutopilotSteering::InHazard(const glm::vec3& point, float margin) const {
  return std::any_of(hazards_.begin(), hazards_.end(),
                     [&](const Hazard& h) { return FlatDistance(point, h.at) < h.radius + margin; });
}

void AutopilotSteering::Look(engine::Scene& scene) {
  threats_.clear();
  hazards_.clear();
  shotsAbout_ = false;
  const PlayerController* player = player_.Get();
  if (!player) return;
  const glm::vec3 at = player->transform().Position();
  // The weapon's reach, as its range ring shows it, a little short of it to be sure.
  reach_ = kWeaponReach;
  if (const WeaponsManager* weapons = player->weaponsManager.Get(); weapons && weapons->enemyDetectionRadius > 2.0f) {
    reach_ = weapons->enemyDetectionRadius - 1.5f;
  }
  for (const EnemyAIController* enemy : scene.FindObjectsOfType<EnemyAIController>()) {
    if (enemy->isDead) continue;
    const glm::vec3 where = enemy->transform().Position();
    if (FlatDistance(where, at) > kThreatRange) continue;
    threats_.push_back({where});
    if (enemy->behavior == EnemyBehavior::Exploding) hazards_.push_back({where, kExploderReach});
    if (Shoots(enemy->behavior) && FlatDistance(where, at) < kShotReach) shotsAbout_ = true;
  }
  for (const AcidPool* pool : scene.FindObjectsOfType<AcidPool>()) {
    hazards_.push_back({pool->transform().Position(), pool->radius});
  }
  for (const ExplosiveProps* prop : scene.FindObjectsOfType<ExplosiveProps>()) {
    if (!prop->isTriggered || prop->destroyed) continue;
    hazards_.push_back({prop->transform().Position(), 0.5f * static_cast<float>(prop->m_ExplosionSize)});
  }
  hasThreat_ = !threats_.empty();
}

void AutopilotSteering::Plan(const std::vector<CargoUnit*>& wagons, const glm::vec3& at, int standingOn) {
  if (!hasThreat_) {
    goal_.Reset();
    goalWagon_ = 0;
    return;
  }
  const glm::vec3 current = GoalPoint();
  float best = std::numeric_limits<float>::max();
  CargoUnit* bestWagon = nullptr;
  glm::vec3 bestLocal{0.0f};
  for (CargoUnit* wagon : wagons) {
    const engine::Transform& t = wagon->transform();
    for (float z = -kDeckHalfLength; z <= kDeckHalfLength + 1e-3f; z += kDeckHalfLength * 0.5f) {
      for (float x = -kDeckHalfWidth; x <= kDeckHalfWidth + 1e-3f; x += kDeckHalfWidth) {
        const glm::vec3 local{x, kDeckHeight, z};
        const glm::vec3 spot = t.TransformPoint(local);
        if (InHazard(spot, kHazardMargin)) continue;
        // Enemies the weapon reaches from here, how deep the spot lies within the reach of
        // their blows, and, with none in reach, how far the nearest is.
        int inReach = 0;
        float crowding = 0.0f;
        float shortfall = 0.0f;
        for (const Threat& e : threats_) {
          const float d = FlatDistance(spot, e.at);
          if (d < reach_) ++inReach;
          crowding += std::max(0.0f, kKeepAway - d);
          shortfall += std::max(0.0f, d - reach_);
        }
        const int wagonsAway = standingOn > 0 ? std::abs(wagon->UnitIndex() - standingOn) : 0;
        float score = -2.0f * static_cast<float>(inReach) + 3.0f * crowding +
                      0.3f * shortfall / static_cast<float>(threats_.size()) + 2.0f * static_cast<float>(wagonsAway) +
                      0.1f * FlatDistance(spot, at);
        // Keep to the spot chosen before unless another is clearly better: no dithering.
        if (goal_.Get() == wagon && FlatDistance(spot, current) < 0.8f) score -= 1.5f;
        if (score < best) {
          best = score;
          bestWagon = wagon;
          bestLocal = local;
        }
      }
    }
  }
  goal_ = bestWagon;
  goalWagon_ = bestWagon ? bestWagon->UnitIndex() : 0;
  goalLocal_ = bestLocal;
}

glm::vec2 AutopilotSteering::StickFor(const PlayerController& player, glm::vec3 direction, float tilt) const {
  direction = NormalizedOrZero(Flat(direction));
  if (glm::length(direction) < 0.5f) return glm::vec2(0.0f);
  // The character's controller walks along r·x + f·y for a stick (x, y), with r and f the
  // camera's right and forward laid flat on the ground (world axes without a camera): solve
  // that for the direction wanted.
  glm::vec3 r{1.0f, 0.0f, 0.0f}, f{0.0f, 0.0f, 1.0f};
  if (const engine::Camera* camera = player.mainCamera.Get()) {
    const glm::vec3 cr = NormalizedOrZero(Flat(camera->transform().Right()));
    const glm::vec3 cf = NormalizedOrZero(Flat(camera->transform().Forward()));
    if (std::abs(cr.x * cf.z - cf.x * cr.z) > 0.1f) {
      r = cr;
      f = cf;
    }
  }
  const float det = r.x * f.z - f.x * r.z;
  const glm::vec2 stick{(direction.x * f.z - f.x * direction.z) / det, (r.x * direction.z - direction.x * r.z) / det};
  return glm::normalize(stick) * tilt;
}

glm::vec2 AutopilotSteering::Stroll(const PlayerController& player, const TrainController& train,
                                    std::int64_t playingSteps) const {
  const glm::vec3 at = player.transform().Position();
  // The wagon it stands on, else the wagon nearest to it, the locomotive when there is none.
  const engine::Transform* anchor = &train.transform();
  if (const CargoUnit* under = WagonUnder(player)) {
    anchor = &under->transform();
  } else {
    float best = std::numeric_limits<float>::max();
    for (ITrainUnit* unit : train.TrainUnitHandler().AttachedUnits()) {
      if (!unit) continue;
      const float d = FlatDistance(unit->Transform().Position(), at);
      if (d < best) {
        best = d;
        anchor = &unit->Transform();
      }
    }
  }
  const float t = static_cast<float>(playingSteps) * engine::Time::kStep;
  const glm::vec3 across = NormalizedOrZero(Flat(anchor->Right()));
  const glm::vec3 along = NormalizedOrZero(Flat(anchor->Forward()));
  const glm::vec3 mark = anchor->Position() + across * (kStrollExtent.x * std::sin(frequency_.x * t + phase_.x)) +
                         along * (kStrollExtent.y * std::sin(frequency_.y * t + phase_.y));
  const float distance = FlatDistance(mark, at);
  if (distance < kArrivedDistance) return glm::vec2(0.0f);
  return StickFor(player, mark - at, kStrollTilt * std::min(1.0f, distance / kSlowDownDistance));
}

glm::vec2 AutopilotSteering::Stick(engine::Scene& scene, std::int64_t playingSteps) {
  if (!player_) player_ = scene.FindObjectOfType<PlayerController>();
  if (!train_) train_ = scene.FindObjectOfType<TrainController>();
  const PlayerController* player = player_.Get();
  const TrainController* train = train_.Get();
  if (!player || !train) return glm::vec2(0.0f);

  const glm::vec3 at = player->transform().Position();
  const CargoUnit* under = WagonUnder(*player);
  if (--lookCountdown_ <= 0) {
    // A lit fuse or a spreading puddle is watched closely: a bomb lands within a second.
    lookCountdown_ = hazards_.empty() ? kLookEvery : kLookEveryNearHazards;
    Look(scene);
    Plan(Wagons(*train), at, under ? under->UnitIndex() : 0);
  }
  // Off the decks, or nothing to fight: stroll (which also brings it back to the train).
  const CargoUnit* goal = goal_.Get();
  if (!under || !goal) return Stroll(*player, *train, playingSteps);

  if (goal == under) {
    glm::vec3 target = GoalPoint();
    // Under fire it keeps on the move, to and fro along the deck: aimed shots land behind it.
    if (shotsAbout_) {
      const float t = static_cast<float>(playingSteps) * engine::Time::kStep;
      const bool forth = std::fmod(t + dodgePhase_, 2.0f * kDodgePeriod) < kDodgePeriod;
      glm::vec3 local = goalLocal_;
      local.z = std::clamp(local.z + (forth ? kDodgeStep : -kDodgeStep), -kDeckHalfLength, kDeckHalfLength);
      target = goal->transform().TransformPoint(local);
    }
    const float distance = FlatDistance(target, at);
    if (distance < kArrivedDistance) return glm::vec2(0.0f);
    return StickFor(*player, target - at, kRunTilt * std::min(1.0f, distance / kSlowDownDistance));
  }

  // Another wagon: to the end of this one that faces it, then across the gap along the link.
  glm::vec3 linkPoint{0.0f}, across{0.0f};
  bool found = false;
  if (goal->UnitIndex() > under->UnitIndex()) {
    const WagonLink* link = LinkOf(under);
    if (link && link->Next() && link->rearPoint && link->Next()->frontPoint) {
      linkPoint = link->rearPoint->transform().Position();
      across = link->Next()->frontPoint->transform().Position() - linkPoint;
      found = true;
    }
  } else {
    for (const CargoUnit* wagon : Wagons(*train)) {
      const WagonLink* link = LinkOf(wagon);
      if (!link || !link->Next() || &link->Next()->gameObject() != &under->gameObject()) continue;
      if (!link->rearPoint || !link->Next()->frontPoint) break;
      linkPoint = link->Next()->frontPoint->transform().Position();
      across = link->rearPoint->transform().Position() - linkPoint;
      found = true;
      break;
    }
  }
  if (!found) return StickFor(*player, GoalPoint() - at, kRunTilt);
  if (FlatDistance(linkPoint, at) < kAtLinkPoint) return StickFor(*player, across, kRunTilt);
  return StickFor(*player, linkPoint - at, kRunTilt);
}

}  // namespace game
