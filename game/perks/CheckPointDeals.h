#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/perks/PerkOfferSettings.h"
#include "game/perks/PerkType.h"

namespace engine {
class GameObject;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class CheckPointScreen;
class PerkData;
class PerkUICard;
class PerksData;

// One deal panel of the checkpoint screen. The screen activates one panel per checkpoint
// (ActivateRoom: shown, then InitializeRoom); the deal ends, taken or refused, by reporting to
// the screen exactly once (Finish), which ends the checkpoint.
class CheckPointDeals : public engine::Component {
 public:
  engine::Ref<CheckPointScreen> _CheckPointScreen;
  const engine::ObjectTemplate* cardTemplate = nullptr;  // carries a PerkUICard
  PerkOfferSettings cardSettings;
  CheckPointDealSettings dealSettings;
  float cardStep = 420.0f;  // reference pixels between stacked cards

  virtual CheckPointDealType DealType() const = 0;
  virtual void ActivateRoom();
  virtual void DeactivateRoom();
  virtual void InitializeRoom() = 0;

  // Whether the deal has reported its end since it was last activated.
  bool IsFinished() const { return finished_; }

 protected:
  void OnEnable() override;

  // Reports the end to the screen, once per activation; false when it already had.
  bool Finish();
  // Finish, then the panel switches itself off (refusing, and the taken devil, exchange and
  // repair deals).
  void CloseScreen();
  // CloseScreen after the deal's close delay (real time), so the chosen card's effect plays.
  void CloseLater();

  // A card of `perk` under `parent`, interactable or not; none when the template has no card.
  PerkUICard* SpawnCard(const PerkData& perk, engine::GameObject* parent, bool interactable,
                        std::function<void(PerkType)> callback);
  static void DestroyCard(engine::Ref<PerkUICard>& card);

 private:
  engine::Sequence CloseAfter(float seconds);

  bool finished_ = false;
  engine::SequenceHandle closing_;
};

}  // namespace game
