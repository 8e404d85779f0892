/*
 * Runs a chest through opening, waiting for a choice and closing, as sequences that spread the
 * lid's turn over frames. The player's entry into the trigger starts OpenSequence, which ends by
 * requesting the selection; either of that screen's two events leads to Finish, which closes the
 * lid, completes the room and resumes the game. isOpen and isOpening together keep a second
 * opening from starting, and running_ holds the current sequence, so that closing can stop it.
 * Steps that need a manager are skipped where it is absent.
 */
#include "game/perks/PerkChest.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/rooms/RoomManager.h"
#include "game/services/RunTally.h"
#include "game/services/SoundManager.h"

namespace game {

void PerkChest::Awake() {
  if (engine::Collider* trigger = gameObject().GetComponent<engine::Collider>()) trigger->SetTrigger(true);
  if (engine::GameObject* lid = chestLid.Get()) {
    originalRotation = lid->transform().LocalEulerAngles();
    targetRotation = originalRotation + glm::vec3(lidAngle, 0.0f, 0.0f);
    currentTargetRotation = originalRotation;
  }
}

void PerkChest::OnDisable() {
  perkSelected_.Reset();
  nothingToOffer_.Reset();
}

void PerkChest::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(playerTag)) return;
  if (!isOpen && !isOpening) OpenChest();
}

void PerkChest::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(playerTag)) return;
  if (autoClose && isOpen) ResetChest();
}

void PerkChest::OpenChest() {
  if (isOpen || isOpening) return;
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->PauseTheGame();
  isOpening = true;
  RunTally::Count("chestsOpened");
  running_ = StartSequence(OpenSequence());
}

engine::Sequence PerkChest::OpenSequence() {
  if (engine::ParticleSystem* effect = openEffect.Get()) effect->Play();
  engine::AudioSource* source = audioSource.Get();
  if (!source) source = gameObject().GetComponent<engine::AudioSource>();
  if (source && !openSound.empty()) source->PlayOneShot(openSound);
  co_await TurnLid(originalRotation, targetRotation);
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Buy);
  currentTargetRotation = targetRotation;
  // Subscriptions and flags must be in place before Request: an event raised inside it would
  // otherwise be missed, or the flags that Finish sets through ResetChest would be overwritten
  // here.
  perkSelected_ = PerkSelectionScreen::OnPerkSelected.Subscribe([this](PerkType) { Finish(); });
  nothingToOffer_ = PerkSelectionScreen::OnNothingToOffer.Subscribe([this] { Finish(); });
  isOpen = true;
  isOpening = false;
  PerkSelectionScreen::Request(scene());
}

// The lid's turn in game time, along the default ease-in-out.
engine::Sequence PerkChest::TurnLid(glm::vec3 from, glm::vec3 to) {
  engine::GameObject* lid = chestLid.Get();
  if (!lid) co_return;
  float elapsed = 0.0f;
  while (elapsed < animationDuration) {
    const float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
    // At a quarter of the time this gives 0.0625 * 2.5 = 0.156, so a lid turning by -90 degrees
    // has moved about 14.
    const float eased = t * t * (3.0f - 2.0f * t);
    if (engine::GameObject* still = chestLid.Get()) {
      still->transform().SetLocalRotation(engine::math::Euler(from + (to - from) * eased));
    }
    co_await engine::NextFrame();
    elapsed += scene().time().deltaTime;
  }
  // The loop stops before it shows the end pose, so the exact end is set here.
  if (engine::GameObject* still = chestLid.Get()) still->transform().SetLocalRotation(engine::math::Euler(to));
}

void PerkChest::Finish() {
  perkSelected_.Reset();
  nothingToOffer_.Reset();
  ResetChest();
  if (!RoomManager::IsInstanceNull()) RoomManager::Instance()->CompleteRoom();
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->ResumeTheGame();
}

void PerkChest::ResetChest() {
  StopSequence(running_);
  // Set while closing too, so that walking in again cannot open the chest before the lid is down.
  isOpening = true;
  const glm::vec3 from = currentTargetRotation;
  currentTargetRotation = originalRotation;
  // The chest and the start angle are parameters, not captures: a coroutine keeps its parameters
  // in its frame, while captures would die with this temporary lambda at the first wait.
  running_ = StartSequence([](PerkChest& chest, glm::vec3 start) -> engine::Sequence {
    co_await chest.TurnLid(start, chest.originalRotation);
    if (engine::ParticleSystem* effect = chest.openEffect.Get()) effect->Stop();
    chest.isOpen = false;
    chest.isOpening = false;
  }(*this, from));
}

}  // namespace game
