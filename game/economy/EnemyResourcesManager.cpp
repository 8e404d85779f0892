/*
 * Holds what an enemy pays out, lists it in the enemy's panel, and on death credits it and plays
 * the effects. ResourcesToGive is the source list; RebuildLoot copies it into
 * _calculatedResources, which the panel, the credit, the item burst and the flying coins read.
 * Experience travels separately in XPToGive, with _initXP as the value it is restored to. Death
 * credits before it spawns anything, so a missing effect template costs the player nothing.
 */
#include "game/economy/EnemyResourcesManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/FXController.h"
#include "game/core/UITools.h"
#include "game/economy/ResourceItemAnimation.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/Reward.h"
#include "game/player/PlayerStates.h"
#include "game/services/RunTally.h"

namespace game {

namespace {

engine::GameObject* ChildAt(engine::GameObject& parent, std::size_t index) {
  engine::Transform* child = parent.transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

void RebuildLayout(engine::GameObject& object) {
  if (auto* rect = object.GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

// The subscription lasts only while the component is enabled. Its callback captures this, so
// OnDisable has to reset it. A gain change refreshes the loot and the panel, while an XP change
// only restores the starting experience.
void EnemyResourcesManager::OnEnable() {
  statChange_ = PlayerStates::OnStatChange.Subscribe([this](eStat stat) {
    if (stat == eStat::ResourcesGain) RebuildLoot();
    if (stat == eStat::XP) XPToGive = _initXP;
  });
}

void EnemyResourcesManager::OnDisable() { statChange_.Reset(); }

void EnemyResourcesManager::Start() {
  if (!PlayerStates::IsInstanceNull()) _player = &PlayerStates::Instance()->gameObject();
  // Recorded before the restore below and before UpdateRewards relies on it; a value set in
  // XPToGive later is lost at the next restore.
  _initXP = XPToGive;
  // isUIVisible starts as true, so this first call gets past the guard in HideUI and really sets
  // the alpha to 0.
  HideUI();
  XPToGive = _initXP;
  RebuildLoot();
}

void EnemyResourcesManager::UpdateRewards() {
  RebuildLoot();
  XPToGive = _initXP;
}

void EnemyResourcesManager::RebuildLoot() {
  _calculatedResources.assign(ResourcesToGive.begin(), ResourcesToGive.end());
  UpdateResourcesUI();
}

void EnemyResourcesManager::ShowUI() {
  if (isUIVisible) return;
  isUIVisible = true;
  if (engine::CanvasGroup* group = _canvas.Get()) group->SetAlpha(1.0f);
}

// Only the alpha changes. The slots stay as UpdateResourcesUI left them, so the list can be
// refreshed while the panel is hidden.
void EnemyResourcesManager::HideUI() {
  if (!isUIVisible) return;
  isUIVisible = false;
  if (engine::CanvasGroup* group = _canvas.Get()) group->SetAlpha(0.0f);
}

void EnemyResourcesManager::UpdateResourcesUI() {
  // Counts slots used, not loot entries, so skipped amounts leave no gap. Amounts 3, 0 and 5 with
  // four slots fill slots 0 and 1, and the last loop switches off 2 and 3.
  std::size_t slot = 0;
  for (const ResourceStock& stock : _calculatedResources) {
    if (stock.amount <= 0.0f) continue;
    if (slot >= resourcesUIObjects.size()) break;
    engine::GameObject* object = resourcesUIObjects[slot].Get();
    ++slot;
    // An empty slot reference has already been counted, so the entry that fell on it is not shown
    // and the next entry takes the next slot.
    if (!object) continue;
    object->SetActive(true);
    if (engine::GameObject* icon = ChildAt(*object, 0)) {
      if (auto* image = icon->GetComponent<engine::Image>()) image->SetSprite(ResourcesManager::GetIcon(stock.type));
    }
    if (engine::GameObject* label = ChildAt(*object, 1)) {
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(UITools::ConvertDecimalValue(stock.amount));
    }
    // The slot is laid out after its text changed and before its parent, whose arrangement can
    // depend on the slot's new size.
    RebuildLayout(*object);
    if (engine::Transform* parent = object->transform().Parent()) RebuildLayout(parent->gameObject());
  }
  for (; slot < resourcesUIObjects.size(); ++slot) {
    if (engine::GameObject* object = resourcesUIObjects[slot].Get()) object->SetActive(false);
  }
}

void EnemyResourcesManager::Death() {
  ResourcesManager::AddResources(ResourceType::XP, XPToGive);
  for (const ResourceStock& stock : _calculatedResources) ResourcesManager::AddResources(stock.type, stock.amount);
  RunTally::Count("lootDrops");
  SpawnTrail();
  SpawnLabel();
  SpawnBurst();
  SendCoins();
}

void EnemyResourcesManager::SpawnTrail() {
  // Both the pointer and the template it points to are tested, since either can be unset; the
  // label and the burst do the same.
  if (!cargoTrailFX || !*cargoTrailFX) return;
  engine::GameObject& trail = scene().Instantiate(*cargoTrailFX, transform().Position(), engine::math::kIdentity);
  FXController* fx = trail.GetComponent<FXController>();
  if (!fx) fx = &trail.AddComponent<FXController>();
  fx->travelDuration = trailTravelDuration;
  fx->playerTransform = _player;
  fx->cargoTransported = 0.0f;
}

// The label is built from the holder's first child, which carries the lines, and a canvas group
// that fades the whole. With no experience to give, no line is added, but the holder still runs
// its timing and is destroyed.
void EnemyResourcesManager::SpawnLabel() {
  if (!_resourceContainerHolder || !*_resourceContainerHolder) return;
  engine::GameObject& holder =
      scene().Instantiate(*_resourceContainerHolder, transform().Position(), engine::math::kIdentity);
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  if (engine::GameObject* lines = ChildAt(holder, 0)) {
    lines->transform().SetLocalPosition(lines->transform().LocalPosition() + engine::math::kUp * labelRise);
    if (XPToGive > 0.0f && _resourceContainer && *_resourceContainer) {
      engine::GameObject& line = scene().Instantiate(*_resourceContainer, &lines->transform());
      if (auto* text = line.GetComponentInChildren<engine::Text>(true)) {
        text->SetText("+" + UITools::ConvertDecimalValue(XPToGive));
        text->SetColor(glm::vec4(1.0f));
      }
      if (auto* image = line.GetComponentInChildren<engine::Image>(true)) {
        image->SetSprite(ResourcesManager::GetIcon(ResourceType::XP));
      }
      // Set before the loop below, which takes each child's current scale as the size to grow to.
      line.transform().SetLocalScale(glm::vec3(labelLineScale));
      RebuildLayout(*lines);
    }
    for (engine::Transform* child : lines->transform().Children()) {
      // Read before the scale is zeroed; otherwise the tween would grow from 0 to 0 and the line
      // would stay invisible.
      const glm::vec3 scale = child->LocalScale();
      child->SetLocalScale(glm::vec3(0.0f));
      tweens.Scale(*child, scale, labelGrowDuration).SetEase(engine::Ease::OutBounce);
    }
  }
  engine::CanvasGroup* group = holder.GetComponentInChildren<engine::CanvasGroup>(true);
  if (!group) group = &holder.AddComponent<engine::CanvasGroup>();
  // The steps run one after another: with the default timing the label holds for 2 seconds, fades
  // for 0.3 and is destroyed at about 2.3. The growth tweens are outside the sequence and play
  // during the hold.
  engine::TweenSequence fade = tweens.Sequence(holder.transform());
  fade.AppendInterval(labelHold);
  engine::Ref<engine::CanvasGroup> ref(group);
  fade.Append(tweens.Float(
      *group, [ref] { return ref ? ref->Alpha() : 0.0f; },
      [ref](float a) {
        if (ref) ref->SetAlpha(a);
      },
      0.0f, labelFade));
  // The callback captures the scene and the holder rather than this, so it does not depend on the
  // enemy still existing when the label ends.
  engine::Scene* s = &scene();
  engine::GameObject* object = &holder;
  fade.AppendCallback([s, object] { s->Destroy(*object); });
}

void EnemyResourcesManager::SpawnBurst() {
  if (!resourceItemTemplate || !*resourceItemTemplate) return;
  engine::Random& random = scene().cosmeticRandom();
  const glm::vec3 at = transform().Position();
  for (const ResourceStock& stock : _calculatedResources) {
    if (stock.amount <= 0.0f) continue;
    // Rounded up so that a fraction still shows an item, then capped: with the default cap of 15,
    // an amount of 2.3 gives 3 items and 40 gives 15.
    const int n = std::min(static_cast<int>(std::ceil(stock.amount)), maxResourceItemsPerType);
    for (int i = 0; i < n; ++i) {
      engine::GameObject& item = scene().Instantiate(*resourceItemTemplate, at, engine::math::kIdentity);
      const float angle = random.Range(0.0f, 360.0f) * engine::math::kDeg2Rad;
      // The upper bound is raised to 0.5 when the radius is smaller, which keeps the range in
      // order: a radius of 0.2 gives a distance of 0.5. The angle yields a unit direction with no
      // height.
      const float distance = random.Range(0.5f, std::max(0.5f, explosionRadius));
      if (auto* animation = item.GetComponent<ResourceItemAnimation>()) {
        animation->Initialize(stock.type, stock.amount, {std::cos(angle), 0.0f, std::sin(angle)}, distance);
      }
    }
  }
}

void EnemyResourcesManager::SendCoins() {
  // Already credited above: these coins only show where the loot went, worth nothing.
  const glm::vec3 at = transform().Position() + engine::math::kUp;
  for (const ResourceStock& stock : _calculatedResources) {
    // Experience is left out here because SpawnLabel shows it.
    if (stock.amount <= 0.0f || stock.type == ResourceType::XP) continue;
    const int n = std::min(static_cast<int>(std::ceil(stock.amount)), maxFlyingCoinsPerType);
    // A cap of 0 makes n zero and so turns the coins off.
    if (n > 0) Reward::SendReward(stock.type, 0, n, at, true, true);
  }
}

}  // namespace game
