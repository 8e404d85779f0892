/*
 * Carries a chosen perk through three steps: the catalogue raises its saved count, its sound
 * plays, and one switch applies its effect. The same switch serves taking and removing, with the
 * sign of delta choosing the direction, so both sides of a perk stand next to each other. The
 * count step can refuse a perk, but the effect step never asks it. Card choices arrive through a
 * global event that is subscribed from OnAwakeEvent to OnDestroyEvent. Effects reach the upgrade
 * sheets, the traps, the train and the weapons directly and do nothing where the target does not
 * exist.
 */
#include "game/perks/PerkManager.h"

#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/Weapon.h"
#include "game/services/RunTally.h"
#include "game/services/SoundManager.h"
#include "game/train/TrainController.h"
#include "game/traps/TrapManager.h"

namespace game {

namespace {

// The pause after each entry of the activation queue; it delays neither the count nor the effect.
constexpr float kActivationSpacing = 0.5f;

// Only the sign of delta counts: each call moves the stat by one level, so an effect worth two
// levels has to call twice. Without player data nothing changes.
void PlayerLevel(PlayerPropertyType stat, int delta) {
  PlayerData* sheet = DataManager::GetPlayerData();
  if (!sheet) return;
  if (delta > 0) {
    sheet->IncreasePropertyLevel(stat);
  } else {
    sheet->DecreasePropertyLevel(stat);
  }
}

// Moves the stat by one level on every weapon DataManager lists, not just the one in use, so a
// later weapon switch keeps the perk.
void WeaponsLevel(WeaponPropertyType stat, int delta) {
  for (Weapon* weapon : DataManager::GetWeapons()) {
    if (!weapon) continue;
    // A reference, so the level changes in the weapon's own sheet and not in a copy.
    WeaponUpgradeData& sheet = weapon->weaponData.weaponUpgradeData;
    if (delta > 0) {
      sheet.IncreasePropertyLevel(stat);
    } else {
      sheet.DecreasePropertyLevel(stat);
    }
  }
}

// These four ask IsInstanceNull before Instance, so an effect that runs where a manager does not
// exist gets null and is skipped.
TrapManager* Traps() { return TrapManager::IsInstanceNull() ? nullptr : TrapManager::Instance(); }
WeaponsManager* Weapons() { return WeaponsManager::IsInstanceNull() ? nullptr : WeaponsManager::Instance(); }
PlayerStates* Character() { return PlayerStates::IsInstanceNull() ? nullptr : PlayerStates::Instance(); }
TrainController* Train() { return TrainController::IsInstanceNull() ? nullptr : TrainController::Instance(); }

// Switches one trap of the kind on or off per call, so taking the perk twice asks for two traps
// and one removal takes back one.
void OneTrap(TrapType trap, int delta) {
  TrapManager* traps = Traps();
  if (!traps) return;
  if (delta > 0) {
    traps->ActivateOneTrap(trap);
  } else {
    traps->DeactivateOneTrap(trap);
  }
}

// The effect of one perk, +1 when taken and -1 when removed. Perks without an effect of their
// own (piercing, fire, bouncing, slowing, explosive and first bullets, revive) are read through
// their counts where they matter.
void Effect(PerkType type, int delta) {
  using P = PlayerPropertyType;
  using W = WeaponPropertyType;
  // Every PerkType has a case and there is no default, which lets a compiler warn when a new perk
  // is added without one. A number outside the enumeration does nothing.
  switch (type) {
    case PerkType::BetterShoes:
      PlayerLevel(P::PlayerSpeed, delta);
      // Raised after the level has changed: whoever reloads the stat in answer to it must find the
      // new level in the sheet. The other stat cases keep the same order.
      PlayerStates::TriggerStatChange(eStat::Speed);
      break;
    case PerkType::BetterGun:
    case PerkType::WeaponFireRate:
      WeaponsLevel(W::Firerate, delta);
      PlayerStates::TriggerStatChange(eStat::Damage);
      break;
    case PerkType::PlayerLife:
      PlayerLevel(P::PlayerHealth, delta);
      PlayerStates::TriggerStatChange(eStat::Health);
      break;
    case PerkType::PlayerArmor:
      PlayerLevel(P::PlayerShield, delta);
      PlayerStates::TriggerStatChange(eStat::Shield);
      break;
    case PerkType::WeaponDamage:
      WeaponsLevel(W::Damage, delta);
      PlayerStates::TriggerStatChange(eStat::Damage);
      break;
    case PerkType::WeaponRange:
      WeaponsLevel(W::Range, delta);
      PlayerStates::TriggerStatChange(eStat::Radius);
      break;
    case PerkType::WeaponPush:
      WeaponsLevel(W::Push, delta);
      PlayerStates::TriggerStatChange(eStat::Damage);
      break;
    // Combined perks run the effects of simpler ones with the same delta, so their undoing needs
    // no code of its own. The counts of the simpler perks stay untouched.
    case PerkType::SuperShooter:
      Effect(PerkType::WeaponDamage, delta);
      Effect(PerkType::WeaponRange, delta);
      break;
    case PerkType::FastLearner:
      Effect(PerkType::WeaponFireRate, delta);
      Effect(PerkType::BetterShoes, delta);
      break;
    // Two damage levels and one fire rate level: with delta +1 every weapon goes up by 2 in Damage
    // and 1 in Firerate, and with -1 it comes down by the same.
    case PerkType::StrongHand:
      Effect(PerkType::WeaponDamage, delta);
      Effect(PerkType::WeaponDamage, delta);
      Effect(PerkType::WeaponFireRate, delta);
      break;
    case PerkType::MultipleTarget:
      PlayerLevel(P::PlayerMaxTargets, delta);
      PlayerStates::TriggerStatChange(eStat::MultipleTargets);
      break;
    case PerkType::FastRepair:
      // Healing is not taken back.
      if (delta > 0) {
        // A third of the maximum, whatever the present health: with a maximum of 120 it heals 40.
        if (PlayerStates* character = Character()) character->Heal(character->GetMaxHealth() / 3.0f);
      }
      break;
    case PerkType::TurretTrap:
      OneTrap(TrapType::Turret, delta);
      break;
    case PerkType::FireArrowTrap:
      OneTrap(TrapType::ArrowShooter, delta);
      break;
    case PerkType::BetterTraps:
      // Trap levels are never lowered on a trap.
      if (delta > 0) {
        if (TrapManager* traps = Traps()) traps->UpgradeAllTraps();
      }
      break;
    // Works on all spike traps together: taking the perk activates every one, and removing it sets
    // the active number to 0 instead of lowering it by one.
    case PerkType::SpikeTrap:
      if (TrapManager* traps = Traps()) {
        if (delta > 0) {
          traps->ActivateAllSpecificTrap(TrapType::SpikeTrap);
        } else {
          traps->SetActiveTrapCount(TrapType::SpikeTrap, 0);
        }
      }
      break;
    case PerkType::GrenadeLauncherTrap:
      OneTrap(TrapType::GrenadeLauncher, delta);
      break;
    case PerkType::FlamethrowerTrap:
      OneTrap(TrapType::FlameThrower, delta);
      break;
    case PerkType::ElectricTrap:
      OneTrap(TrapType::EletricTrap, delta);
      break;
    case PerkType::MachineGunTrap:
      OneTrap(TrapType::MachineGun, delta);
      break;
    case PerkType::FastReload:
      // Undone exactly as it was applied: the reload level of every weapon (the refill rate
      // the weapons manager grows by the count when it starts is a start-up effect of the
      // count, not of taking the perk).
      WeaponsLevel(W::Reload, delta);
      break;
    case PerkType::MoreWagons:
      if (TrainController* train = Train()) {
        if (delta > 0) {
          train->TrainUnitHandler().AddCargoUnit(0);
        } else {
          train->TrainUnitHandler().RemoveLastCargoUnit();
        }
      }
      break;
    case PerkType::MoreBullets:
      if (WeaponsManager* weapons = Weapons()) {
        if (delta > 0) {
          weapons->AddMaxBullets(1);
        } else {
          weapons->RemoveMaxBullets(1);
        }
      }
      break;
    case PerkType::PiercingBullet:
    case PerkType::FireBullet:
    case PerkType::BouncingBullet:
    case PerkType::LastBullet:
    case PerkType::SlowDownBullet:
    case PerkType::ExplosiveBullet:
    case PerkType::FirstBullet:
    case PerkType::Revive:
    case PerkType::BulletLover:
      break;
  }
}

}  // namespace

const PerksData* PerkManager::Catalogue() { return DataManager::GetPerksData(); }

void PerkManager::OnAwakeEvent() {
  // The callback holds this manager's pointer, so the subscription must end before the manager
  // does; OnDestroyEvent resets it. Only choices made on cards are tallied here, while a direct
  // ApplyPerk call is not.
  cardSelected_ = PerkUICard::OnPerkGlobalSelected.Subscribe([this](PerkType type) {
    RunTally::Count("perksChosen");
    OnPerkSelected(type);
  });
}

void PerkManager::OnDestroyEvent() { cardSelected_.Reset(); }

void PerkManager::ApplyEffect(PerkType type) { Effect(type, +1); }
void PerkManager::UndoEffect(PerkType type) { Effect(type, -1); }

// The count rises before the effect, so an effect or listener that reads the count already sees
// this perk. The sound and the effect follow even when ActivatePerk refused the count.
void PerkManager::OnPerkSelected(PerkType type) {
  CollectPerk(type);
  if (const PerksData* perks = Catalogue(); perks && !SoundManager::IsInstanceNull()) {
    SoundManager::Instance()->PlaySoundFX(perks->GetPerkSoundFX(type));
  }
  ApplyEffect(type);
}

// OnPerkCollected is raised even when the count did not rise; a listener that needs a real rise
// has to use OnPerkActivated.
void PerkManager::CollectPerk(PerkType type) {
  ActivatePerk(type);
  OnPerkCollected.Raise(type);
}

void PerkManager::ActivatePerk(PerkType type) {
  const PerksData* perks = Catalogue();
  // The catalogue's ActivatePerk is what raises the count. If there is no catalogue, or either
  // call says no, nothing is queued and OnPerkActivated stays silent.
  if (!perks || !perks->IsPerkAvailable(type) || !perks->ActivatePerk(type)) return;
  pendingPerkActivations.push_back(type);
  // One runner at a time: while it works, further perks just join the queue and its loop picks
  // them up.
  if (!isProcessingPerks) StartSequence(ProcessActivations());
  OnPerkActivated.Raise(type);
}

// Empties the queue at a fixed pace and drops each entry without using it, so all it provides is
// the time during which IsProcessingPerks is true. Three perks queued together hold the flag for 3
// × 0.5 = 1.5 in the units of Wait.
engine::Sequence PerkManager::ProcessActivations() {
  isProcessingPerks = true;
  while (!pendingPerkActivations.empty()) {
    pendingPerkActivations.pop_front();
    co_await engine::Wait(kActivationSpacing);
  }
  isProcessingPerks = false;
}

void PerkManager::RemovePerk(PerkType type) {
  const PerksData* perks = Catalogue();
  // Without a saved use there is nothing to take back; undoing anyway would lower levels that this
  // perk never raised.
  if (!perks || perks->GetCurrentUsage(type) <= 0) return;
  // The count drops before the effect is undone and the event raised, so listeners of
  // OnPerkRemoved read the lowered count.
  perks->RemovePerkUsage(type, 1);
  UndoEffect(type);
  OnPerkRemoved.Raise(type);
}

void PerkManager::ShowPerkSelection() {
  PerkSelectionScreen* screen = perkSelectionScreen.Get();
  // The search runs only while the reference is empty, and its result is kept for later calls. The
  // screen found merely decides whether to ask; the opening itself goes through Request.
  if (!screen) screen = scene().FindObjectOfType<PerkSelectionScreen>(true);
  if (!screen) return;
  perkSelectionScreen = screen;
  PerkSelectionScreen::Request(scene());
}

bool PerkManager::IsPerkUnlocked(PerkType type) const {
  const PerksData* perks = Catalogue();
  // Without a catalogue no perk counts as unlocked or available, and GetPerkRemainingUses gives 0.
  return perks && perks->IsPerkUnlocked(type);
}

bool PerkManager::IsPerkAvailable(PerkType type) const {
  const PerksData* perks = Catalogue();
  return perks && perks->IsPerkAvailable(type);
}

int PerkManager::GetPerkRemainingUses(PerkType type) const {
  const PerksData* perks = Catalogue();
  return perks ? perks->GetRemainingUses(type) : 0;
}

void PerkManager::UnlockAllPerks() const {
  const PerksData* perks = Catalogue();
  if (!perks) return;
  for (const PerkData& p : perks->allPerks) {
    // A record whose name matches no PerkType member is skipped, since the catalogue is addressed
    // by type.
    if (auto type = EnumFromName<PerkType>(p.name)) perks->SetPerkUnlocked(*type, true);
  }
}

// Clears the saved counts only. Effects already applied stay in place, because no UndoEffect runs
// here.
void PerkManager::ResetAllPerkUsage() const {
  if (const PerksData* perks = Catalogue()) perks->ResetAllPerkUsage();
}

}  // namespace game
