/*
 * Runs one room at a time from arrival to completion. Reaching a room arms it through SetupRoom;
 * the Playing state then waits for the transition to end and calls StartRoom, which starts the
 * waves or the perk offer, while repair and armory rooms wait for a click. These paths lead to
 * CompleteRoom, which saves the result and shows the transition back to path selection. Waves,
 * offer and completion share the handle currentRoomSequence, so starting one replaces the other
 * and ResetRoom stops whichever is running. The flags roomActive, roomInProgress, roomCompleted
 * and hasSelectedChoice decide which calls still have an effect.
 */
#include "game/rooms/RoomManager.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Tags.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/IScreenManager.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "game/level/NodeTemplates.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponSelectionObject.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/Weapon.h"
#include "game/rooms/RoomChoiceButton.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/WaveData.h"
#include "game/services/RunTally.h"
#include "game/train/TrainStates.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TransitionScreen.h"

namespace game {

namespace {

// Scene references are optional here: one that is unset or already destroyed is passed over, so a
// room works without its effects or panels.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void PlayOnce(const engine::Ref<engine::AudioSource>& source, const std::string& clip) {
  if (engine::AudioSource* s = source.Get(); s && !clip.empty()) s->PlayOneShot(clip);
}

}  // namespace

// ---- life cycle

void RoomManager::OnAwakeEvent() {
  // These events lose whoever subscribed earlier, so listeners must subscribe after this object
  // has woken.
  OnWaveStarted.Clear();
  OnEnemyKilled.Clear();
  OnRoomStarted.Clear();
}

void RoomManager::OnStartEvent() {
  enemiesData = DataManager::GetEnemiesData();
  if (engine::Button* button = repairButton.Get())
    repairClick_ = button->OnClick().Subscribe([this] { OnRepairButtonClicked(); });
  stateChange_ = GameManager::OnGameStateChange.Subscribe([this](GameStates s) { HandleGameStateChange(s); });
  // A transition of any kind raises this flag, which is why SetupRoom clears it for each new room.
  transitionComplete_ = TransitionScreen::OnTransitionComplete.Subscribe([this] { isTransitionCompleted = true; });
  holdComplete_ = TransitionScreen::OnHoldDurationComplete.Subscribe([this] { HandleHoldDurationComplete(); });
  if (!LevelManager::IsInstanceNull())
    reachRoom_ = LevelManager::OnPlayerReachRoom.Subscribe([this] { HandlePlayerReachRoom(); });
  // Until a room is armed nothing of it is shown, and with roomActive off a change to Playing
  // starts nothing.
  DeactivateRoom();
}

void RoomManager::OnDestroyEvent() {
  // The callbacks capture this object, so they are ended before it goes away.
  repairClick_.Reset();
  stateChange_.Reset();
  transitionComplete_.Reset();
  holdComplete_.Reset();
  reachRoom_.Reset();
  holdOnce_.Reset();
  StopSequence(currentRoomSequence);
}

// ---- arming

void RoomManager::HandlePlayerReachRoom() {
  LevelManager* level = LevelManager::Instance();
  if (RoomData* room = level ? level->GetCurrentRoom() : nullptr) SetupRoom(room);
}

void RoomManager::SetupRoom(RoomData* room) {
  if (!room) return;
  currentRoomData = room;
  // Kept apart from the room's own type because a Mystery room replaces it with the drawn outcome,
  // while the shared room data stays as it is.
  currentRoomType = room->roomType;
  isTransitionCompleted = false;
  // The reset has to come before SetupByType: it sets totalWaves to 0 and hides the panels, which
  // would undo what the setup for the new room has just filled in.
  ResetRoom();
  SetupByType(currentRoomType);
  ActivateRoom();
}

void RoomManager::SetupByType(RoomType type) {
  HidePanels();
  for (const RoomObjectByRoomType& entry : roomEnvironmentObjectsByRoomTypes)
    SetActive(entry.RoomObject, entry.RoomType == type);
  switch (type) {
    case RoomType::Combat:
    case RoomType::Elite:
    case RoomType::Boss:
      if (currentRoomData && !currentRoomData->waves.empty()) {
        currentWaveIndex = 0;
        totalWaves = static_cast<int>(currentRoomData->waves.size());
      }
      break;
    case RoomType::Repair:
      SetActive(repairStationUI, true);
      if (engine::Text* line = repairLine.Get(); line && currentRoomData) {
        // The amounts are cut to whole numbers for display only. A repair of 120 with an armour
        // amount of 40 reads "+120 health, +40 shield"; with no armour the second part is left
        // out.
        std::string text = "+" + std::to_string(static_cast<int>(currentRoomData->repairAmount)) + " health";
        if (currentRoomData->armorAmount > 0.0f)
          text += ", +" + std::to_string(static_cast<int>(currentRoomData->armorAmount)) + " shield";
        line->SetText(text);
      }
      break;
    case RoomType::Lucky:
      // The offer opens when the room starts (OfferPerks), not while the travel fade still covers it.
      break;
    case RoomType::Armory:
      SetActive(weaponSelectionUI, true);
      // One button for each weapon of the room, in list order, so a button's index is also the
      // weapon's index in availableWeapons.
      CreateButtons(weaponButtonParent, weaponButtonTemplate,
                    currentRoomData ? static_cast<int>(currentRoomData->availableWeapons.size()) : 0, true);
      break;
    case RoomType::Mystery: {
      const int pick = scene().random().Range(0, static_cast<int>(std::size(kMysteryOutcomes)));
      // Stored before the second call, so StartRoom later acts on the outcome and not on Mystery.
      // That call hides the panels again and switches the environment objects to the drawn type.
      currentRoomType = kMysteryOutcomes[pick];
      SetupByType(currentRoomType);
      break;
    }
  }
}

void RoomManager::ActivateRoom() {
  roomActive = true;
  for (const auto& object : roomEnvironmentObjects) SetActive(object, true);
}

void RoomManager::DeactivateRoom() {
  // With this off, StartRoom refuses to run and the Playing state no longer arms a start, even
  // though currentRoomData still points at the room.
  roomActive = false;
  for (const auto& object : roomEnvironmentObjects) SetActive(object, false);
}

void RoomManager::HidePanels() {
  SetActive(repairStationUI, false);
  SetActive(perkSelectionUI, false);
  SetActive(weaponSelectionUI, false);
}

void RoomManager::ResetRoom() {
  roomCompleted = false;
  roomInProgress = false;
  hasSelectedChoice = false;
  currentWaveIndex = 0;
  totalWaves = 0;
  enemiesAlive = 0;
  enemiesSpawned = 0;
  // Stopping the held sequence first: no more spawns into the list being emptied.
  StopSequence(currentRoomSequence);
  StopSequence(startWait_);
  // The list is moved out first, so whatever the destruction below sets off finds spawnedEnemies
  // already empty.
  std::vector<Tracked> enemies = std::move(spawnedEnemies);
  spawnedEnemies.clear();
  for (Tracked& t : enemies) {
    // The subscription ends before the object is destroyed: a reset is not a kill and must not
    // reach HandleEnemyDeath.
    t.death.Reset();
    if (EnemyAIController* e = t.enemy.Get()) scene().Destroy(e->gameObject());
  }
  enemiesAlive = 0;
  HidePanels();
}

// ---- starting

void RoomManager::HandleGameStateChange(GameStates state) {
  switch (state) {
    case GameStates::GameOver:
    case GameStates::GameComplete:
      ResetRoom();
      DeactivateRoom();
      break;
    case GameStates::PathSelection:
      // Does nothing once CompletionSequence has switched the room off.
      if (roomActive) ResetRoom();
      break;
    case GameStates::Playing:
      // Playing again after a pause (a level-up's perk choice during the arrival fade) must not
      // forget a transition that has already ended, or the room would wait for it for good: the
      // flag is cleared when the room is armed, and one wait is enough.
      if (roomActive && currentRoomData && !roomInProgress && !roomCompleted && !startWait_) {
        startWait_ = StartSequence(StartWhenTransitionEnds());
      }
      break;
    default:
      break;
  }
}

engine::Sequence RoomManager::StartWhenTransitionEnds() {
  co_await engine::WaitUntil([this] { return isTransitionCompleted; });
  StartRoom();
}

void RoomManager::StartRoom() {
  // Checked again although the caller has tested the same flags, because the room may have been
  // reset or ended while the sequence waited for the transition.
  if (!roomActive || !currentRoomData || roomInProgress || roomCompleted) return;
  roomInProgress = true;
  SetActive(roomStartEffect, true);
  PlayOnce(roomAudioSource, roomStartSound);
  OnRoomStarted.Raise(currentRoomData);
  // Repair and Armory rooms start no sequence. For them roomInProgress, set above, is what makes
  // the button handlers accept a click.
  if (IsCombatRoomType(currentRoomType)) {
    StopSequence(currentRoomSequence);
    currentRoomSequence = StartSequence(CombatSequence(currentRoomData));
  } else if (currentRoomType == RoomType::Lucky) {
    StopSequence(currentRoomSequence);
    currentRoomSequence = StartSequence(OfferPerks());
  }
}

// ---- the lucky room's offer

bool RoomManager::PerkSelectionOpen() {
  // Without a screen manager nothing counts as open, so the waits in OfferPerks end at once
  // instead of holding the room.
  if (ScreenManager::IsInstanceNull()) return false;
  const ScreenBase* screen = ScreenManager::Instance()->GetScreen(eScreen::PerkSelectionScreen);
  return screen && screen->IsOpen();
}

engine::Sequence RoomManager::OfferPerks() {
  // A selection already open (a level-up's) is finished first, so the room's offer is one more.
  co_await engine::WaitUntil([] { return !PerkSelectionOpen(); });
  ScreenRequests::ShowScreen(scene(), eScreen::PerkSelectionScreen, false);
  const bool hasScreen =
      !ScreenManager::IsInstanceNull() && ScreenManager::Instance()->GetScreen(eScreen::PerkSelectionScreen) != nullptr;
  // Without a perk screen the room shows its own buttons and this sequence ends. The room stays in
  // progress until a choice is reported.
  if (!hasScreen) {
    ShowOwnPerkButtons();
    co_return;
  }
  // The screen takes the perk; once it has closed (also at once, with nothing left to offer) the
  // room is done.
  co_await engine::WaitUntil([] { return !PerkSelectionOpen(); });
  OnPerkSelected(0);
}

void RoomManager::ShowOwnPerkButtons() {
  SetActive(perkSelectionUI, true);
  CreateButtons(perkButtonParent, perkButtonTemplate, currentRoomData ? currentRoomData->perkChoiceCount : 0, false);
}

// ---- waves

engine::Sequence RoomManager::CombatSequence(RoomData* room) {
  // The end test sits inside the loop, so a room without waves completes at once. With 2 waves, i
  // = 0 plays and pauses, i = 1 plays without a pause after it, and i = 2 completes the room.
  for (int i = 0;; ++i) {
    if (i >= static_cast<int>(room->waves.size())) {
      CompleteRoom();
      co_return;
    }
    const WaveData* wave = &room->waves[static_cast<std::size_t>(i)];
    currentWaveIndex = i;
    OnWaveStarted.Raise(i);
    // Spawning and waiting run inside this sequence, so a reset stops them with it.
    co_await SpawnWave(wave);
    co_await WaitForWaveCleared();
    OnWaveCompleted.Raise(i);
    // The pause follows a wave and is skipped after the last, so the first wave starts without one
    // and the room completes as soon as its last wave is cleared. A wave with a pause of 0 gets
    // defaultWavePause.
    if (i + 1 < static_cast<int>(room->waves.size())) {
      // A pause holds the countdown: no wave starts behind the pause menu or a perk choice.
      co_await GameManager::WaitPlayTime(wave->timeBetweenWaves > 0.0f ? wave->timeBetweenWaves : defaultWavePause);
    }
  }
}

// Creates the whole wave one enemy after another, entry by entry, without waiting for deaths. With
// a spawnDelay of 0 an entry's enemies all appear in the same step.
engine::Sequence RoomManager::SpawnWave(const WaveData* wave) {
  enemiesSpawned = 0;
  for (const EnemySpawn& entry : wave->enemies) {
    for (int n = 0; n < entry.count; ++n) {
      SpawnEnemy(entry);
      // Counts the attempts, also those SpawnEnemy turns down. It is raised after the call, so
      // enemy names end in _0, _1 and so on; with entries of 3 and 2, a boss that follows gets _5.
      ++enemiesSpawned;
      if (entry.spawnDelay > 0.0f) co_await GameManager::WaitPlayTime(entry.spawnDelay);
    }
  }
  if (wave->hasEliteEnemy) {
    SpawnEnemy(wave->EliteSpawn());
    ++enemiesSpawned;
  }
  if (wave->hasBossEnemy) {
    SpawnEnemy(wave->BossSpawn());
    ++enemiesSpawned;
  }
}

engine::Sequence RoomManager::WaitForWaveCleared() {
  for (;;) {
    // Tested before the first wait, so a wave that created no enemy passes immediately. Otherwise
    // the end is noticed up to one poll interval after the last death.
    if (enemiesAlive <= 0) co_return;
    DropVanishedEnemies();
    // Enemies held by a pause are not out of the fight.
    if (!GameManager::isGamePause) RecoverStrandedEnemies(waveClearPollInterval);
    co_await engine::Wait(waveClearPollInterval);
  }
}

// Moves enemies that stay out of the character's attack radius too long to a spawn point. Only
// polls are added up: with strandedAfter at 8 and a poll of 0.5, the 16th poll in a row out of
// reach moves the enemy. A strandedAfter of 0 turns this off.
void RoomManager::RecoverStrandedEnemies(float elapsed) {
  if (strandedAfter <= 0.0f || WeaponsManager::IsInstanceNull() || enemySpawnPoints.empty()) return;
  const WeaponsManager& weapons = *WeaponsManager::Instance();
  const float reach = weapons.attackRadius;
  if (reach <= 0.0f) return;
  const glm::vec3 character = weapons.transform().Position();
  // Distance over the ground only, so a difference in height does not make an enemy count as out
  // of reach.
  auto flat = [](glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); };
  for (Tracked& t : spawnedEnemies) {
    EnemyAIController* enemy = t.enemy.Get();
    if (!enemy) continue;
    if (flat(enemy->transform().Position() - character) <= reach) {
      // One poll within reach clears the whole count, so only an unbroken absence leads to a move.
      t.outOfReach = 0.0f;
      continue;
    }
    t.outOfReach += elapsed;
    if (t.outOfReach < strandedAfter) continue;
    // A wanderer that never comes near, or one left standing where nothing can reach it.
    auto* agent = enemy->gameObject().GetComponent<engine::NavMeshAgent>();
    // The time already gathered is kept, so an enemy still out of reach once its agent is active
    // again is moved at the next poll.
    if (!agent || !agent->IsActiveAndEnabled()) continue;  // mid-jump: it lands somewhere first
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : enemySpawnPoints) {
      engine::GameObject* point = ref.Get();
      if (!point) continue;
      // Measured from the character and not from the enemy: the point closest to the fight is
      // wanted, however far the enemy has to jump.
      const float d = flat(point->transform().Position() - character);
      if (d < best) {
        best = d;
        nearest = point;
      }
    }
    if (!nearest) continue;
    agent->Warp(nearest->transform().Position());
    // The enemy gets the full time again to come within reach. The number of moves is not limited
    // here.
    t.outOfReach = 0.0f;
    RunTally::Count("enemiesRecovered");
  }
}

void RoomManager::DropVanishedEnemies() {
  // Enemies destroyed without a death event would otherwise hold the wave for good. They leave the
  // list quietly, with no OnEnemyKilled.
  std::erase_if(spawnedEnemies, [](const Tracked& t) { return !t.enemy; });
  SyncAlive();
}

void RoomManager::SpawnEnemy(const EnemySpawn& entry) {
  // A variant without a model, or a missing template, skips this enemy without a trace in
  // spawnedEnemies, so the wave does not wait for it.
  if (!enemiesData || !enemiesData->GetModelTemplate(entry.enemyVariant)) return;
  if (!enemyTemplate || !*enemyTemplate) return;

  engine::Random& random = scene().random();
  auto pickPoint = [&]() -> engine::GameObject* {
    // The null result, for an empty list or a point that is gone, makes the caller fall back to
    // this manager's own place and rotation.
    if (enemySpawnPoints.empty()) return nullptr;
    return enemySpawnPoints[static_cast<std::size_t>(random.Range(0, static_cast<int>(enemySpawnPoints.size())))].Get();
  };
  engine::GameObject* point = pickPoint();
  glm::vec3 position = point ? point->transform().Position() : transform().Position();
  // Spreads enemies drawn at the same point over a square around it: with spawnSpread 2 and a
  // point at x = 10, x falls between 8 and 12. The height stays that of the point.
  position.x += random.Range(-spawnSpread, spawnSpread);
  position.z += random.Range(-spawnSpread, spawnSpread);
  // A second, separate draw: the enemy may stand at one point and take its rotation from another.
  engine::GameObject* facing = pickPoint();
  const glm::quat rotation = facing ? facing->transform().Rotation() : transform().Rotation();

  engine::GameObject* parent = enemySpawnParent.Get();
  engine::GameObject& enemy =
      scene().Instantiate(*enemyTemplate, position, rotation, parent ? &parent->transform() : nullptr);
  auto* controller = enemy.GetComponent<EnemyAIController>();
  if (controller) {
    controller->enemyType = entry.enemyType;
    controller->enemyVariant = entry.enemyVariant;
    controller->enemyColorType = entry.enemyColorType;
    controller->enemyDifficulty = currentRoomData ? currentRoomData->roomDifficulty : eDifficulty::Easy;
  }
  if (auto* loot = enemy.GetComponent<EnemyResourcesManager>()) {
    if (entry.enemyType == EnemyType::Boss) loot->XPToGive *= bossXpMultiplier;
    if (entry.enemyType == EnemyType::Elite) loot->XPToGive *= eliteXpMultiplier;
  }
  enemy.SetName(EnumName(entry.enemyType) + "_" + EnumName(entry.enemyVariant) + "_" + EnumName(entry.enemyColorType) +
                "_" + std::to_string(enemiesSpawned));
  if (!controller) return;  // nothing to wait for
  Tracked t;
  t.enemy = controller;
  // The tracked entry owns the subscription, so removing it from the list also ends the listening.
  // HandleEnemyDeath and DropVanishedEnemies rely on this.
  t.death = controller->OnEnemyDeath.Subscribe([this](EnemyAIController& dead) { HandleEnemyDeath(&dead); });
  spawnedEnemies.push_back(std::move(t));
  SyncAlive();
}

void RoomManager::HandleEnemyDeath(EnemyAIController* enemy) {
  auto it = std::find_if(spawnedEnemies.begin(), spawnedEnemies.end(),
                         [enemy](const Tracked& t) { return enemy && t.enemy.Get() == enemy; });
  // Null, an enemy from elsewhere and a second report of the same death all end here, so each
  // tracked enemy is counted once.
  if (it == spawnedEnemies.end()) return;
  const EnemyType type = enemy->enemyType;
  spawnedEnemies.erase(it);  // ends its subscription (safe inside the raise)
  SyncAlive();
  // Tests the enemies alive now and not the end of the wave, so the effect can also play mid-wave
  // when the last one standing dies before the next spawn.
  if (enemiesAlive <= 0)
    VisualsEffectsManager::Instance()->ApplyEnemyDeathEffects(VisualsEffectsManager::DeathEffectOptions::All);
  OnEnemyKilled.Raise(type);
}

std::vector<EnemyAIController*> RoomManager::GetSpawnedEnemies() const {
  std::vector<EnemyAIController*> out;
  for (const Tracked& t : spawnedEnemies) {
    if (EnemyAIController* e = t.enemy.Get()) out.push_back(e);
  }
  return out;
}

void RoomManager::DebugKillAllEnemies() {
  // Loops over the separate list built by GetSpawnedEnemies, because HandleEnemyDeath erases from
  // spawnedEnemies on every call.
  for (EnemyAIController* enemy : GetSpawnedEnemies()) HandleEnemyDeath(enemy);
}

// ---- completing and failing

void RoomManager::CompleteRoom() {
  // Waves, perk offer and button choices all end here, and the first call wins. The flag is set
  // before the events are raised, so a listener that leads back here does nothing.
  if (roomCompleted || !currentRoomData) return;
  roomCompleted = true;
  roomInProgress = false;
  RunTally::Count("roomsCleared");
  // The choice is made: its panel goes now, not with the next room (it would cover the path
  // selection meanwhile, its start button too).
  HidePanels();
  currentRoomData->SetRoomCompleted(true);
  SetActive(roomCompleteEffect, true);
  PlayOnce(roomAudioSource, roomCompleteSound);
  OnRoomCompleted.Raise(currentRoomData);

  StopSequence(currentRoomSequence);
  currentRoomSequence = StartSequence(CompletionSequence());
  // Subscribed before the transition is requested, so its hold cannot be missed. The subscription
  // drops itself on the first event, otherwise later transitions would send the game back to path
  // selection as well.
  holdOnce_ = TransitionScreen::OnHoldDurationComplete.Subscribe([this] {
    holdOnce_.Reset();
    GameManager::Instance()->SetGameState(GameStates::PathSelection);
  });
  ScreenRequests::ShowScreen(scene(), eScreen::Transition, false);
}

// The second half of completing: after the delay the room is hidden and the level moves on. It
// runs under currentRoomSequence, so a ResetRoom during the delay cancels both steps, while the
// saved flag from CompleteRoom stays.
engine::Sequence RoomManager::CompletionSequence() {
  co_await engine::Wait(completionDelay);
  DeactivateRoom();
  if (!LevelManager::IsInstanceNull()) LevelManager::Instance()->CompleteCurrentRoom();
}

void RoomManager::FailRoom() {
  // A completed room can no longer fail, so its saved flag is not taken back by a late call.
  if (roomCompleted || !currentRoomData) return;
  roomInProgress = false;
  OnRoomFailed.Raise(currentRoomData);
  currentRoomData->SetRoomCompleted(false);
  GameManager::Instance()->LevelFailed();
}

// ---- choice rooms

void RoomManager::CreateButtons(const engine::Ref<engine::GameObject>& parent, const engine::ObjectTemplate* tmpl,
                                int count, bool weapons) {
  engine::GameObject* holder = parent.Get();
  if (!holder || !tmpl || !*tmpl) return;
  // Clears the buttons of an earlier room. All children go, so the holder must contain nothing but
  // these buttons.
  for (engine::Transform* child : holder->transform().Children()) scene().Destroy(child->gameObject());
  for (int i = 0; i < count; ++i) {
    engine::GameObject& button = scene().Instantiate(*tmpl, &holder->transform());
    if (!button.GetComponent<engine::Button>()) continue;
    auto& choice = button.AddComponent<RoomChoiceButton>();
    choice.kind = weapons ? RoomChoiceButton::Kind::Weapon : RoomChoiceButton::Kind::Perk;
    // The index is all a button knows about its choice; for weapons it is looked up again in
    // availableWeapons on selection, so the order of that list must not change while the buttons
    // are shown.
    choice.index = i;
    if (weapons) DescribeWeaponButton(button, i);
  }
}

// Fills the label, detail and icon children found by name. A template that lacks one of them
// simply shows less.
void RoomManager::DescribeWeaponButton(engine::GameObject& button, int index) const {
  if (!currentRoomData || index < 0 || index >= static_cast<int>(currentRoomData->availableWeapons.size())) return;
  const eWeapon kind = currentRoomData->availableWeapons[static_cast<std::size_t>(index)];
  const Weapon* weapon = DataManager::GetWeapon(kind);
  auto text = [&](const char* name) -> engine::Text* {
    engine::Transform* child = button.transform().Find(name);
    return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
  };
  if (engine::Text* label = text(NodeTemplates::kChoiceLabel))
    label->SetText(weapon && !weapon->weaponData.weaponName.empty() ? weapon->weaponData.weaponName : EnumName(kind));
  if (engine::Text* detail = text(NodeTemplates::kChoiceDetail)) {
    std::string line;
    if (weapon && !weapon->weaponData.isUnlocked()) {
      // Only a locked weapon lists its prices, joined by commas: two prices of 100 and 5 give "100
      // " and the first resource's name, then ", 5 " and the second's. An unlocked one leaves the
      // line empty and reads "Owned".
      for (const RequiredResource& price : weapon->weaponData.requiredResources) {
        if (!line.empty()) line += ", ";
        line += std::to_string(price.Amount) + " " + EnumName(price.Type);
      }
    }
    detail->SetText(line.empty() ? "Owned" : line);
  }
  if (engine::Transform* icon = button.transform().Find(NodeTemplates::kChoiceIcon); icon && weapon) {
    if (auto* image = icon->gameObject().GetComponent<engine::Image>(); image && !weapon->weaponData.weaponIcon.empty())
      image->SetSprite(weapon->weaponData.weaponIcon);
  }
}

void RoomManager::OnRepairButtonClicked() {
  // Keeps a second click from healing twice. hasSelectedChoice is left for SelectChoice to set: if
  // it were set here, the guard there would return and the room would not complete.
  if (!roomInProgress || hasSelectedChoice) return;
  // The station mends the train (its shield by the armour amount) and patches up the character
  // before the room is done.
  if (currentRoomData) {
    const float repair = currentRoomData->repairAmount;
    if (!TrainStates::IsInstanceNull()) {
      TrainStates* train = TrainStates::Instance();
      if (repair > 0.0f) train->Heal(repair);
      if (currentRoomData->armorAmount > 0.0f) train->HealShield(currentRoomData->armorAmount);
    }
    if (!PlayerStates::IsInstanceNull() && repair > 0.0f) PlayerStates::Instance()->Heal(repair);
  }
  SelectChoice();
}

void RoomManager::OnWeaponSelected(int weaponIndex) {
  if (!roomInProgress || hasSelectedChoice) return;
  // With a pickup on the ground the choice counts as made, which blocks further clicks, but the
  // room is not completed here and stays in progress. If no pickup can be placed, the room
  // completes at once.
  if (DropWeaponPickup(weaponIndex)) {
    hasSelectedChoice = true;
    return;
  }
  SelectChoice();
}

// True only when a pickup carrying the chosen weapon lies in the scene. On each failure it returns
// false and leaves nothing behind, so the caller can fall back to completing the room.
bool RoomManager::DropWeaponPickup(int weaponIndex) {
  if (!currentRoomData || !weaponPickupTemplate || !*weaponPickupTemplate) return false;
  const auto& weapons = currentRoomData->availableWeapons;
  if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weapons.size())) return false;
  engine::GameObject* character = LevelSystem::IsInstanceNull() ? nullptr : LevelSystem::Instance()->Player();
  // The level's character is preferred; the search by tag covers a scene without a level system or
  // one that has no character set.
  if (!character) character = scene().FindWithTag(engine::Tags::kPlayer);
  if (!character) return false;
  // Where the character stands, so it is inside the pickup's volume at once.
  engine::GameObject& pickup =
      scene().Instantiate(*weaponPickupTemplate, character->transform().Position(), character->transform().Rotation());
  auto* selection = pickup.GetComponent<WeaponSelectionObject>();
  if (!selection) {
    // A template without the selection component could not hand over a weapon, so the object is
    // taken away again before reporting failure.
    scene().Destroy(pickup);
    return false;
  }
  selection->weapon = weapons[static_cast<std::size_t>(weaponIndex)];
  return true;
}

void RoomManager::SelectChoice() {
  if (!roomInProgress || hasSelectedChoice) return;
  hasSelectedChoice = true;
  CompleteRoom();
}

void RoomManager::OnPlayerLeaveRoom() {
  if (currentRoomData) currentRoomData->SetCurrentRoom(false);
}

// The saved flag marks where the player resumes, so the earlier room has to give it up, or two
// rooms would claim the place.
void RoomManager::SetPreviousRoomNotCurrent() {
  if (previousCurrentRoom) previousCurrentRoom->SetCurrentRoom(false);
}

// ---- room entry

void RoomManager::HandleHoldDurationComplete() {
  // The lambda reads currentRoomData when the delay ends, not when it is scheduled, so listeners
  // get the room armed by then, or null if none has been armed yet.
  Invoke([this] { OnRoomEnter.Raise(currentRoomData); }, roomEnterDelay);
}

}  // namespace game
