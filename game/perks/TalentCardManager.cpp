/*
 * Turns unlocked talents into perks when a level starts. The first level start leads to
 * AssignGlobalTalent, which applies the perks PerksOf lists for each unlocked talent. BaseChance
 * is the exception: it starts a sequence that later opens a perk selection.
 */
#include "game/perks/TalentCardManager.h"

#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/perks/PerkManager.h"
#include "game/perks/TalentsData.h"

namespace game {

// A perk listed twice is applied twice, which is how the Super talents give double. Talents also
// add up: with Damage, CriticalDamage and SuperDamage unlocked, WeaponDamage is applied 1 + 1 + 2
// = 4 times. An empty list means no perk is applied.
std::vector<PerkType> TalentCardManager::PerksOf(TalentType talent) {
  using P = PerkType;
  switch (talent) {
    case TalentType::Health:
      return {P::PlayerLife};
    case TalentType::Armor:
      return {P::PlayerArmor};
    case TalentType::Damage:
    case TalentType::CriticalDamage:
      return {P::WeaponDamage};
    case TalentType::FireRate:
      return {P::WeaponFireRate};
    case TalentType::SuperHealth:
      return {P::PlayerLife, P::PlayerLife};
    case TalentType::SuperArmor:
      return {P::PlayerArmor, P::PlayerArmor};
    case TalentType::SuperDamage:
      return {P::WeaponDamage, P::WeaponDamage};
    case TalentType::BetterMagazine:
      return {P::MoreBullets};
    case TalentType::BetterReload:
      return {P::FastReload};
    case TalentType::BetterGlass:
      return {P::WeaponRange};
    case TalentType::BetterGun:
      return {P::FastReload, P::MoreBullets};
    case TalentType::SharpShooter:
      return {P::SuperShooter};
    case TalentType::Healing:
    case TalentType::GoldDigger:
    case TalentType::BaseChance:
      return {};
  }
  return {};
}

void TalentCardManager::OnEnableEvent() {
  levelStarted_ = GameManager::OnLevelStarted.Subscribe([this] { HandleLevelStarted(); });
}

void TalentCardManager::OnDisableEvent() { levelStarted_.Reset(); }

void TalentCardManager::HandleLevelStarted() {
  // Later level starts do nothing once the flag is set, so the same talents are not applied again
  // on top of the first time.
  if (assigned_) return;
  assigned_ = true;
  AssignGlobalTalent();
}

void TalentCardManager::AssignGlobalTalent() {
  const TalentsData* talents = DataManager::GetTalentsData();
  if (!talents) return;
  PerkManager* perks = PerkManager::IsInstanceNull() ? nullptr : PerkManager::Instance();
  for (const TalentData& talent : talents->GetAllTalents()) {
    if (!talent.isUnlocked()) continue;
    const TalentType type = TalentsData::GetTalentType(&talent);
    // Handled before the test for a perk manager, because the sequence looks the manager up itself
    // after its waits.
    if (type == TalentType::BaseChance) {
      StartSequence(OfferFreePerk());
      continue;
    }
    if (!perks) continue;
    for (PerkType perk : PerksOf(type)) perks->ApplyPerk(perk);
  }
}

engine::Sequence TalentCardManager::OfferFreePerk() {
  co_await engine::WaitRealtime(baseChanceDelay);
  // Not over the pause menu or another offer, and not once the level is over.
  auto state = [] { return GameManager::IsInstanceNull() ? GameStates::Idle : GameManager::Instance()->GameState(); };
  // The end states also finish the wait, so the sequence does not linger after the level. Without
  // a GameManager the state reads as Idle and the wait goes on.
  co_await engine::WaitUntil([state] {
    const GameStates s = state();
    return s == GameStates::Playing || s == GameStates::GameOver || s == GameStates::GameComplete;
  });
  // The state is read again because the wait may have ended with the level over, in which case no
  // selection opens.
  if (state() == GameStates::Playing && !PerkManager::IsInstanceNull()) PerkManager::Instance()->ShowPerkSelection();
}

}  // namespace game
