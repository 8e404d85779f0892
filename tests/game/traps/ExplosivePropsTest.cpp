/*
 * Checks how mines, barrels and bombs are set off, what their explosion does, and how they come
 * back or are removed. The fixture loads the default content into an otherwise empty scene. Tests
 * place a prop and set it off with a tagged collider, a direct Explode call or the prop's own
 * timer. They then step the scene and read the prop's flags, the DamageArea objects, the recorded
 * haptic calls, the key-value store or a counter on OnExplode. A counter sees only explosions that
 * happen after it was subscribed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/camera/BeamParticleEffect.h"
#include "game/camera/EffectsContent.h"
#include "game/camera/EffectsSceneBuilder.h"
#include "game/enemies/DamageArea.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/TemplateRegistry.h"
#include "game/traps/ExplosiveProps.h"
#include "game/traps/TrapContent.h"
#include "tests/game/traps/TrapLooks.h"

using game::eExplosiveProps;
using game::ExplosiveProps;

namespace {

// The shipped mine and barrel, and bombs made here, in a bare scene.
class ExplosivePropsTest : public ::testing::Test {
 protected:
  ExplosivePropsTest() {
    // The props' blasts are the game's shared effects.
    effects.Load(game::DefaultContentDir(), diagnostics);
    // The registry is filled before Install receives it, so the effect templates are already there
    // for the props to use.
    game::RegisterEffectTemplates(registry, effects);
    content.Install(game::DefaultContentDir(), diagnostics, registry);
    scene.Load([](engine::Scene&) {});
  }

  // The template lookup is dereferenced unchecked, so the name must exist in the loaded content.
  // The scene owns the prop; the reference ends with its object.
  ExplosiveProps& Place(const char* name, const glm::vec3& position) {
    engine::GameObject& object = scene.Instantiate(*content.PropTemplate(name), position, engine::math::kIdentity);
    return *object.GetComponent<ExplosiveProps>();
  }
  // Builds the bomb's template in code and keeps it in bombTemplate, which the next call replaces.
  // The arguments are captured by value because the builder runs at Instantiate, not here. The
  // blast comes from the same registry the placed props use.
  ExplosiveProps& Bomb(bool instant, float delay) {
    bombTemplate = std::make_unique<engine::ObjectTemplate>("Bomb", [this, instant, delay](engine::GameObject& root) {
      auto& bomb = root.AddComponent<ExplosiveProps>();
      bomb.m_propsType = eExplosiveProps::Bomb;
      bomb.m_InstantExplosion = instant;
      bomb.m_DelayBeforeExplosion = delay;
      bomb.damageAreaTemplate = registry.FindTemplate("PropBlastArea");
    });
    return *scene.Instantiate(*bombTemplate).GetComponent<ExplosiveProps>();
  }
  // Something tagged `tag` that touches the prop's trigger.
  engine::GameObject& Touch(const ExplosiveProps& prop, std::string_view tag) {
    // A 0.3 sphere centred 0.3 above the prop's origin, so it reaches down to that origin. Only a
    // bullet is a trigger; other tags get a solid collider. The object is never removed here, so
    // it stays in place after the contact.
    engine::GameObject& object = scene.CreateObject(std::string(tag));
    object.SetTag(std::string(tag));
    object.transform().SetPosition(prop.transform().Position() + glm::vec3(0.0f, 0.3f, 0.0f));
    object.AddComponent<engine::SphereCollider>(0.3f).SetTrigger(tag == engine::Tags::kBullet);
    return object;
  }
  std::vector<game::DamageArea*> Blasts() const { return scene.FindObjectsOfType<game::DamageArea>(); }
  // Blasts clear themselves away within a second, so a test looks for one right after the explosion.
  bool BlastAt(const glm::vec3& position) const {
    for (const game::DamageArea* blast : Blasts()) {
      if (glm::distance(blast->transform().Position(), position) < 0.5f) return true;
    }
    return false;
  }
  // The condition is tested before each step, so nothing runs if it already holds, and stepping
  // stops on the very step that fulfils it. The last call covers the case where the final step
  // made it true.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds && !done(); t += scene.time().kStep) scene.Step();
    return done();
  }
  // Returns an index into counters, not a pointer, so a count can still be read after its prop is
  // gone. The callback shares ownership of the integer, which therefore stays put while the vector
  // grows. The token is stored because the subscription depends on it.
  int Explosions(ExplosiveProps& prop) {
    auto counter = std::make_shared<int>(0);
    tokens.push_back(prop.OnExplode.Subscribe([counter] { ++*counter; }));
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
  }

  // Declaration order matters: prefs and scopedHaptics refer to the member before them.
  // Destruction runs in reverse, so the subscriptions go before the scene, and the scene before
  // the content, registry and store.
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  engine::RecordingHapticsBackend haptics;
  engine::ScopedHapticsBackend scopedHaptics{haptics};
  engine::content::ContentDiagnostics diagnostics;
  game::EffectsContent effects;
  game::TemplateRegistry registry;
  game::TrapContent content;
  engine::Scene scene;
  std::unique_ptr<engine::ObjectTemplate> bombTemplate;
  std::vector<engine::Subscription> tokens;
  std::vector<std::shared_ptr<int>> counters;
};

}  // namespace

// Each prop first gets the other one's trigger and must ignore it for three steps; then each gets
// its own. The 20 units between them keep a touch to one prop.
TEST_F(ExplosivePropsTest, AMineReactsOnlyToTheCharacterAndABarrelOnlyToABullet) {
  ExplosiveProps& mine = Place("Mine", {0, 0, 0});
  ExplosiveProps& barrel = Place("Barrel", {20, 0, 0});
  Touch(mine, engine::Tags::kBullet);
  Touch(barrel, engine::Tags::kPlayer);
  scene.Run(3);
  EXPECT_FALSE(mine.isTriggered);
  EXPECT_FALSE(barrel.isTriggered);
  EXPECT_TRUE(Blasts().empty());

  Touch(barrel, engine::Tags::kBullet);
  scene.Step();
  EXPECT_TRUE(barrel.destroyed) << "a barrel goes off at once";
  ASSERT_EQ(Blasts().size(), 1u);
  Touch(mine, engine::Tags::kPlayer);
  scene.Step();
  EXPECT_TRUE(mine.isTriggered);
  EXPECT_FALSE(mine.destroyed) << "a mine has a fuse";
  // Stops on the step of the explosion, because the blast has to be found before it clears itself
  // away. The extra 0.05 s allows for rounding the fuse up to whole steps.
  ASSERT_TRUE(StepUntil([&] { return mine.destroyed; }, mine.m_DelayBeforeExplosion + 0.05f));
  EXPECT_TRUE(BlastAt(mine.transform().Position()));
}

// Values changed on the prop after placing must reach the blast, since they are read when it
// explodes. The size becomes a uniform scale: 8 gives (8, 8, 8).
TEST_F(ExplosivePropsTest, AnExplosionMakesItsBlastHidesThePropAndShakesTheHands) {
  ExplosiveProps& barrel = Place("Barrel", {5, 0, 5});
  const int explode = Explosions(barrel);
  barrel.damage = 70.0f;
  barrel.pushForce = 9;
  barrel.m_ExplosionSize = 8;
  barrel.targetedObject = game::EnemyTargetPriority::Enemies;
  scene.Step();
  const int shown = traptest::EnabledRenderers(barrel.gameObject());
  // Without this, finding zero enabled renderers after the explosion would prove nothing.
  ASSERT_GT(shown, 0);
  barrel.Explode();
  ASSERT_EQ(Blasts().size(), 1u);
  game::DamageArea& blast = *Blasts()[0];
  EXPECT_FLOAT_EQ(blast.damage, 70.0f);
  EXPECT_EQ(blast.pushForce, 9);
  EXPECT_EQ(blast.targetType, game::EnemyTargetPriority::Enemies);
  EXPECT_EQ(blast.transform().LocalScale(), glm::vec3(8.0f));
  EXPECT_EQ(blast.transform().Position(), glm::vec3(5, 0, 5));
  EXPECT_NE(scene.Find("Blast"), nullptr);
  EXPECT_EQ(*counters[explode], 1);
  EXPECT_EQ(traptest::EnabledRenderers(barrel.gameObject()), 0);
  for (auto* c : barrel.gameObject().GetComponents<engine::Collider>()) EXPECT_FALSE(c->enabled());
  // Explode was called directly, so no fuse ran and the explosion's own Warning is the only
  // vibration.
  EXPECT_EQ(haptics.Calls(), (std::vector<engine::HapticKind>{engine::HapticKind::Warning}));
  // A second call while it waits to come back does nothing.
  barrel.Explode();
  EXPECT_EQ(Blasts().size(), 1u);
  EXPECT_EQ(*counters[explode], 1);
}

// With a 30 s delay the mine is still gone at 29.5 s and back at 30.1 s, with its flags cleared
// and the same number of renderers shown. The final count of 2 is one direct Explode plus one
// touch followed by a full fuse.
TEST_F(ExplosivePropsTest, AMineComesBackAfterItsRespawnDelayAndCanBeSetOffAgain) {
  ExplosiveProps& mine = Place("Mine", {0, 0, 0});
  ASSERT_FLOAT_EQ(mine.m_RespawnDelay, 30.0f);
  const int explode = Explosions(mine);
  scene.Step();
  const int shown = traptest::EnabledRenderers(mine.gameObject());
  mine.Explode();
  scene.RunFor(29.5);
  EXPECT_TRUE(mine.destroyed);
  scene.RunFor(0.6);
  EXPECT_FALSE(mine.destroyed);
  EXPECT_FALSE(mine.isTriggered);
  EXPECT_EQ(traptest::EnabledRenderers(mine.gameObject()), shown);
  Touch(mine, engine::Tags::kPlayer);
  scene.RunFor(mine.m_DelayBeforeExplosion + 0.1f);
  EXPECT_EQ(*counters[explode], 2);
}

TEST_F(ExplosivePropsTest, TheFuseShowsAWarningForItsTimeThatEndsWithTheBlast) {
  ExplosiveProps& mine = Place("Mine", {0, 0, 0});
  ASSERT_TRUE(mine.m_HasRedBeam);
  Touch(mine, engine::Tags::kPlayer);
  scene.Step();
  EXPECT_EQ(haptics.Calls(), (std::vector<engine::HapticKind>{engine::HapticKind::MediumImpact}));
  auto beams = scene.FindObjectsOfType<game::BeamParticleEffect>();
  ASSERT_EQ(beams.size(), 1u);
  // The beam lasts as long as the fuse, hangs under the mine and is scaled by the explosion size,
  // so it marks both the time left and the area.
  EXPECT_FLOAT_EQ(beams[0]->duration, mine.m_DelayBeforeExplosion);
  EXPECT_EQ(beams[0]->transform().Parent(), &mine.transform());
  EXPECT_EQ(beams[0]->transform().LocalScale(), glm::vec3(static_cast<float>(mine.m_ExplosionSize)));
  // A chained blast sets it off early: once, and the warning goes with it.
  const int explode = Explosions(mine);
  mine.Explode();
  EXPECT_TRUE(BlastAt(mine.transform().Position()));
  // Runs past the moment the fuse would have ended: the count must stay at 1, so the early
  // explosion has to cancel the pending one.
  scene.RunFor(mine.m_DelayBeforeExplosion + 0.1f);
  EXPECT_TRUE(scene.FindObjectsOfType<game::BeamParticleEffect>().empty());
  EXPECT_EQ(*counters[explode], 1);
}

TEST_F(ExplosivePropsTest, BombsGoOffByThemselvesAtOnceOrAfterTheirDelayAndAreRemoved) {
  ExplosiveProps& instant = Bomb(true, 0.0f);
  // A Ref turns empty once its object is destroyed, whereas the plain reference would dangle. It
  // is what lets the test see the removal.
  engine::Ref<engine::GameObject> first(instant.gameObject());
  // Subscribing after creation still works because an instant bomb explodes in its first step, not
  // while it is being instantiated.
  const int a = Explosions(instant);
  scene.Step();
  EXPECT_EQ(*counters[a], 1) << "in its first frame";
  scene.Step();
  EXPECT_FALSE(first);

  ExplosiveProps& delayed = Bomb(false, 1.5f);
  engine::Ref<engine::GameObject> second(delayed.gameObject());
  const int b = Explosions(delayed);
  // The 1.5 s delay is bracketed: no explosion at 1.4 s, one by 1.6 s. The object is gone a step
  // later.
  scene.RunFor(1.4);
  EXPECT_EQ(*counters[b], 0);
  EXPECT_TRUE(delayed.isTriggered);
  scene.RunFor(0.2);
  EXPECT_EQ(*counters[b], 1);
  scene.Step();
  EXPECT_FALSE(second);
  // A bomb never reacts to touches, and no vibration tells of its fuse.
  EXPECT_EQ(haptics.Calls(),
            (std::vector<engine::HapticKind>{engine::HapticKind::Warning, engine::HapticKind::Warning}));
}

TEST_F(ExplosivePropsTest, TheTutorialMineKeyIsWrittenOnceByTheFirstMineFuse) {
  ExplosiveProps& barrel = Place("Barrel", {20, 0, 0});
  // Gives the barrel a fuse as well, so that the missing key is due to its type and not to
  // skipping the fuse.
  barrel.m_InstantExplosion = false;
  Touch(barrel, engine::Tags::kBullet);
  scene.Step();
  EXPECT_FALSE(store.HasKey("TutoMine")) << "barrels do not write it";
  ExplosiveProps& first = Place("Mine", {0, 0, 0});
  Touch(first, engine::Tags::kPlayer);
  scene.Step();
  EXPECT_EQ(store.GetInt("TutoMine"), 1);
  // A marker value: if the second mine's fuse wrote the key again, the 7 would turn back into 1.
  store.SetInt("TutoMine", 7);
  ExplosiveProps& second = Place("Mine", {0, 0, 40});
  Touch(second, engine::Tags::kPlayer);
  scene.Step();
  EXPECT_TRUE(second.isTriggered);
  EXPECT_EQ(store.GetInt("TutoMine"), 7);
}
