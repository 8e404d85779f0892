/*
 * Boots the whole game in the node flow and checks how repair, armory and combat rooms play out
 * once entered. The fixture builds a room, arms it through the room manager and starts play, and a
 * test then presses buttons or lets game time run. Results are read back from the game's
 * singletons and from the app's run tally, so a test sets the health, coins or thresholds it
 * depends on before the step that uses them. Room settings such as weapons, waves and repair
 * amount are filled in before the room is entered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/LevelManager.h"
#include "game/level/TrainFootprint.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/Weapon.h"
#include "game/rooms/RoomChoiceButton.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomManager.h"
#include "game/scene/GameApp.h"
#include "game/services/RunTally.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"
#include "game/train/TrainStates.h"
#include "game/ui/TransitionScreen.h"
#include "tests/game/GameTestSupport.h"

using game::GameStates;
using game::RoomData;
using game::RoomManager;
using game::RoomType;

namespace {

// The node flow's game scene as the game builds it, standing at the first fork; each test arms a
// room of its own where the train stands and plays it there, pressing the room's buttons.
class RoomTypesInPlay : public ::testing::Test {
 protected:
  // Declared before the app, so it is destroyed after it: the app is given this folder as its data
  // directory.
  gametest::TempFolder temp;
  game::GameApp app;
  // Held by pointer so that a room's address stays the same as the vector grows; Room() hands out
  // references and SetupRoom() is given the raw address.
  std::vector<std::unique_ptr<RoomData>> rooms;

  void SetUp() override {
    engine::content::ContentDiagnostics d;
    game::GameOptions options;
    options.dataDir = temp.path();
    options.analyticsInitDelaySteps = 2;
    options.flow = game::LevelFlow::Node;
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on an
    // app that failed to start.
    ASSERT_TRUE(app.Init(options, d)) << d.Report();
    while (!app.InGameScene()) app.Step();
    for (int i = 0; i < 10; ++i) app.Step();
    // The level manager would take play at a fork's start as the level's beginning.
    game::LevelManager::Instance()->beginOnPlay = false;
  }

  engine::Scene& Scene() { return app.scene(); }
  RoomManager& Rooms() { return *RoomManager::Instance(); }
  void Run(double seconds) {
    // Sixty steps make one second and a fraction of a step is dropped: 0.1 gives 6 steps, 1.5
    // gives 90.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) app.Step();
  }

  RoomData& Room(RoomType type) {
    auto room = std::make_unique<RoomData>();
    // The size is read before the room is added, so the ids within one test run test_room_0,
    // test_room_1 and so on.
    room->roomId = "test_room_" + std::to_string(rooms.size());
    room->roomName = "Test Room";
    room->roomType = type;
    rooms.push_back(std::move(room));
    // The local pointer is empty after the move, so the room is reached through the vector.
    return *rooms.back();
  }

  // What an arrival does: the room is armed, the fade's hold starts play, the fade ends.
  void Enter(RoomData& room) {
    Rooms().SetupRoom(&room);
    game::GameManager::Instance()->SetGameState(GameStates::Playing);
    game::TransitionScreen::OnTransitionComplete.Raise();
    Run(0.1);
    // A fatal assertion leaves just this helper; the calling test carries on after Enter()
    // returns.
    ASSERT_TRUE(Rooms().IsRoomInProgress());
  }

  std::vector<engine::Button*> Buttons(engine::GameObject* row) {
    std::vector<engine::Button*> out;
    for (auto* choice : row->GetComponentsInChildren<game::RoomChoiceButton>()) {
      // An object marked for destruction can still be among the children, so a row may hold
      // buttons of an earlier room; counting them would shift the indexes the tests press.
      if (!choice->gameObject().IsDestroyRequested())
        out.push_back(choice->gameObject().GetComponent<engine::Button>());
    }
    return out;
  }
};

}  // namespace

TEST_F(RoomTypesInPlay, ARepairRoomMendsTheTrainAndTheCharacter) {
  game::TrainStates& train = *game::TrainStates::Instance();
  game::PlayerStates& character = *game::PlayerStates::Instance();
  train.currentHealth = train.maxHealth - 150.0f;
  character.currentHealth = 30.0f;
  RoomData& repair = Room(RoomType::Repair);
  repair.repairAmount = 100.0f;
  Enter(repair);
  ASSERT_TRUE(Rooms().repairStationUI->ActiveSelf());
  Rooms().repairButton->Press();
  EXPECT_FLOAT_EQ(train.currentHealth, train.maxHealth - 50.0f);
  // The one repair amount goes to both: the train rises from 150 below its maximum to 50 below,
  // while the character's 30 + 100 = 130 is capped at its own maximum.
  EXPECT_FLOAT_EQ(character.currentHealth, std::min(character.maxHealth, 130.0f));
  EXPECT_TRUE(repair.isRoomCompleted());
  EXPECT_FALSE(Rooms().repairStationUI->ActiveSelf());
}

TEST_F(RoomTypesInPlay, AnArmoryRoomHandsOverTheChosenWeaponAndChargesForItOnce) {
  const game::Weapon* shotgun = game::DataManager::GetWeapon(game::eWeapon::Shotgun);
  ASSERT_NE(shotgun, nullptr);
  // The test needs a weapon that is still locked and has a price; otherwise there would be no
  // charge to observe.
  ASSERT_FALSE(shotgun->weaponData.isUnlocked());
  ASSERT_FALSE(shotgun->weaponData.requiredResources.empty());
  const int price = shotgun->weaponData.requiredResources.front().Amount;
  // Paying once leaves exactly 100 coins, so a double or missing charge shows in the balance.
  game::ResourcesManager::SetAmount(game::ResourceType::Coins, static_cast<float>(price + 100));

  RoomData& armory = Room(RoomType::Armory);
  armory.availableWeapons = {game::eWeapon::Gun, game::eWeapon::Shotgun};
  Enter(armory);
  std::vector<engine::Button*> buttons = Buttons(Rooms().weaponButtonParent.Get());
  ASSERT_EQ(buttons.size(), 2u);
  // Buttons follow the order of availableWeapons, so index 1 is the shotgun.
  buttons[1]->Press();
  Run(0.2);  // the character stands in the crate put down for it
  EXPECT_TRUE(shotgun->weaponData.isUnlocked());
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), 100.0f);
  EXPECT_EQ(game::GameData::CurrentWeapon(), game::eWeapon::Shotgun);
  // Compares addresses: the manager must hold the very object DataManager handed out.
  EXPECT_EQ(game::WeaponsManager::Instance()->CurrentWeapon(), shotgun);
  EXPECT_TRUE(armory.isRoomCompleted());
  EXPECT_EQ(app.Tally().Get("weaponsUnlocked"), 1);

  // The same weapon in the next armory is already owned: taken again, not paid again.
  Run(3.0);
  // The purse is filled to the full price again so that a second charge would be affordable and
  // would show as a balance of 100.
  game::ResourcesManager::SetAmount(game::ResourceType::Coins, static_cast<float>(price + 100));
  RoomData& again = Room(RoomType::Armory);
  again.availableWeapons = {game::eWeapon::Shotgun};
  Enter(again);
  buttons = Buttons(Rooms().weaponButtonParent.Get());
  ASSERT_EQ(buttons.size(), 1u);
  buttons[0]->Press();
  Run(0.2);
  EXPECT_TRUE(again.isRoomCompleted());
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), static_cast<float>(price + 100));
  EXPECT_EQ(app.Tally().Get("weaponsUnlocked"), 1);
}

TEST_F(RoomTypesInPlay, AnArmoryWeaponThatCannotBePaidForIsStillTakenAndTheRoomCompletes) {
  game::ResourcesManager::SetAmount(game::ResourceType::Coins, 0.0f);
  RoomData& armory = Room(RoomType::Armory);
  armory.availableWeapons = {game::eWeapon::Shotgun};
  Enter(armory);
  Buttons(Rooms().weaponButtonParent.Get()).at(0)->Press();
  Run(0.2);
  // Without coins the shotgun becomes the current weapon yet stays locked, and the tally does not
  // count an unlock.
  EXPECT_FALSE(game::DataManager::GetWeapon(game::eWeapon::Shotgun)->weaponData.isUnlocked());
  EXPECT_EQ(game::GameData::CurrentWeapon(), game::eWeapon::Shotgun);
  EXPECT_TRUE(armory.isRoomCompleted());
  EXPECT_EQ(app.Tally().Get("weaponsUnlocked"), 0);
}

TEST_F(RoomTypesInPlay, ACombatRoomsEnemiesEnterBesideTheTrainWithinTheCharactersReach) {
  RoomData& combat = Room(RoomType::Combat);
  game::EnemySpawn entry;
  entry.enemyVariant = game::EnemyVariant::Zombie_Melee;
  entry.count = 12;
  entry.spawnDelay = 0.0f;
  game::WaveData wave;
  wave.enemies = {entry};
  combat.waves = {wave};
  Enter(combat);
  Run(1.0);
  const std::vector<game::EnemyAIController*> enemies = Rooms().GetSpawnedEnemies();
  ASSERT_EQ(enemies.size(), 12u);

  game::TrainController& train = *game::TrainController::Instance();
  const glm::vec3 character = game::PlayerStates::Instance()->transform().Position();
  const float reach = game::WeaponsManager::Instance()->attackRadius;
  ASSERT_GT(reach, 0.0f);
  for (game::EnemyAIController* enemy : enemies) {
    const glm::vec3 at = enemy->transform().Position();
    // Distance is measured on the ground plane, so an enemy's height does not count.
    EXPECT_LT(glm::length(glm::vec2(at.x - character.x, at.z - character.z)), reach) << enemy->gameObject().Name();
    auto* agent = enemy->gameObject().GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // On walkable ground, or already in the air: the nearest ones jump onto the wagons at once.
    EXPECT_TRUE(agent->isOnNavMesh() || enemy->_IsJumping) << enemy->gameObject().Name();
  }

  // The ground under the standing train is kept clear; beside it, it is walkable.
  ASSERT_TRUE(Scene().FindObjectOfType<game::TrainFootprint>()->IsCarving());
  auto& navigation = Scene().AddSystem<engine::NavigationSystem>();
  // The train's own transform is checked along with those of its attached units.
  std::vector<const engine::Transform*> units{&train.transform()};
  for (game::ITrainUnit* unit : train.TrainUnitHandler().AttachedUnits()) units.push_back(&unit->Transform());
  for (const engine::Transform* unit : units) {
    const glm::vec3 ground{unit->Position().x, 0.2f, unit->Position().z};
    const engine::NavMeshHit under = navigation.SamplePosition(ground, 1.0f);
    // A hit counts as ground if its height is within 0.3 of 0.2. Higher walkable surfaces in the
    // sample's range are allowed: a hit at 1.0 differs by 0.8 and passes.
    EXPECT_FALSE(under.hit && std::abs(under.position.y - 0.2f) < 0.3f) << unit->gameObject().Name();
    const glm::vec3 beside = ground + unit->Right() * 6.0f;
    EXPECT_TRUE(navigation.SamplePosition(beside, 1.0f).hit) << unit->gameObject().Name();
  }
}

TEST_F(RoomTypesInPlay, AnEnemyThatStaysBeyondTheCharactersReachIsBroughtBackSoTheWaveCanEnd) {
  RoomData& combat = Room(RoomType::Combat);
  game::EnemySpawn entry;
  entry.enemyVariant = game::EnemyVariant::Zombie_Basic;
  entry.count = 1;
  game::WaveData wave;
  wave.enemies = {entry};
  combat.waves = {wave};
  Rooms().strandedAfter = 2.0f;
  Enter(combat);
  Run(0.5);
  ASSERT_EQ(Rooms().GetSpawnedEnemies().size(), 1u);
  // This reference is read again after the recovery, so the test relies on the same enemy being
  // moved, not replaced.
  game::EnemyAIController& enemy = *Rooms().GetSpawnedEnemies().front();
  const glm::vec3 character = game::PlayerStates::Instance()->transform().Position();
  const float reach = game::WeaponsManager::Instance()->attackRadius;
  auto distance = [&] {
    const glm::vec3 at = enemy.transform().Position();
    return glm::length(glm::vec2(at.x - character.x, at.z - character.z));
  };
  // Far out on the field, where a wanderer could stay for good.
  auto* agent = enemy.gameObject().GetComponent<engine::NavMeshAgent>();
  // The offset is about 25.6 units on the flat (16 and 20 along the axes); the check on distance()
  // below confirms that this exceeds the reach.
  ASSERT_TRUE(agent->Warp(character + glm::vec3(16.0f, 0.0f, -20.0f)));
  Run(1.5);
  EXPECT_GT(distance(), reach);
  EXPECT_EQ(app.Tally().Get("enemiesRecovered"), 0);
  // The first 1.5 s stay under the 2 s threshold; this second brings the total to 2.5 s, past it.
  Run(1.0);
  EXPECT_LT(distance(), reach);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(app.Tally().Get("enemiesRecovered"), 1);
}

// Time spent paused is not time beyond reach: an enemy far out when the game pauses is not
// brought back the moment play resumes, only once it has stayed out of reach for the threshold
// in play.
TEST_F(RoomTypesInPlay, APauseIsNotTimeSpentBeyondTheCharactersReach) {
  RoomData& combat = Room(RoomType::Combat);
  game::EnemySpawn entry;
  entry.enemyVariant = game::EnemyVariant::Zombie_Basic;
  entry.count = 1;
  game::WaveData wave;
  wave.enemies = {entry};
  combat.waves = {wave};
  Rooms().strandedAfter = 2.0f;
  Enter(combat);
  Run(0.5);
  ASSERT_EQ(Rooms().GetSpawnedEnemies().size(), 1u);
  game::EnemyAIController& enemy = *Rooms().GetSpawnedEnemies().front();
  auto* agent = enemy.gameObject().GetComponent<engine::NavMeshAgent>();
  const glm::vec3 character = game::PlayerStates::Instance()->transform().Position();
  ASSERT_TRUE(agent->Warp(character + glm::vec3(16.0f, 0.0f, -20.0f)));
  Run(1.0);
  game::GameManager& game = *game::GameManager::Instance();
  game.PauseTheGame();
  // The app keeps stepping while paused, so these 300 steps would push the enemy far past the
  // threshold if paused time counted.
  Run(5.0);
  game.ResumeTheGame();
  Run(0.5);
  // In play the enemy has been out for 1.0 + 0.5 = 1.5 s, under the threshold of 2; the next
  // second makes it 2.5 s and the recovery is due.
  EXPECT_EQ(app.Tally().Get("enemiesRecovered"), 0);
  Run(1.0);
  EXPECT_EQ(app.Tally().Get("enemiesRecovered"), 1);
}
