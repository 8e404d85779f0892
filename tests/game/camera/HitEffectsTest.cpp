// The particle effects of hits and deaths: effect templates as content describes them, the burst
// every dead enemy makes in its own colour, the trail its loot flies to the character in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/camera/DeathBurstEffects.h"
#include "game/camera/EffectsContent.h"
#include "game/camera/FXController.h"
#include "game/camera/GroundMarkFade.h"
#include "game/camera/ParticleEffect.h"
#include "game/camera/TintableEffect.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

// Each string carries the document path, the field path if there is one, and the message. Order is
// kept, so comparing lists also catches an extra, missing or misplaced issue.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

// For content that is meant to be correct: an issue fails the test but the effect is still
// returned. The document and diagnostics end with this call, so the effect has to hold its values
// itself.
game::ParticleEffect Effect(const char* json) {
  ContentDiagnostics d;
  const ContentDocument doc = ContentDocument::Parse(json, "content/effects.json", d);
  game::ParticleEffect e;
  e.Load(doc.Root());
  EXPECT_EQ(d.Count(), 0u) << d.Report();
  return e;
}

// A burst with one layer in the colour of what made it and one of its own.
constexpr const char* kBurst = R"({"name": "Burst", "lifetime": 2, "layers": [
    {"name": "Chunks", "tinted": true, "particles": {"color": ["#FFFFFF", "#808080"], "bursts": [{"count": 6}]}},
    {"name": "Dust", "particles": {"color": "#B0A090", "bursts": [{"count": 3}]}}]})";

// The times in the content set the checkpoints. The mark holds for 1 s and fades over the next 2
// s, so it is at half strength at 2 s and gone at 3 s, and the whole effect ends at 6 s. The runs
// below add up to 0.9, 2.0, 3.1 and 6.1 s.
TEST(ParticleEffects, ContentBuildsLayersAGroundMarkThatFadesAndGoesAfterItsLifetime) {
  const game::ParticleEffect blast = Effect(R"({"name": "Blast", "lifetime": 6,
      "layers": [{"name": "Sparks", "offset": [0, 0.5, 0], "particles": {"draw": "Streaks", "lengthScale": 0.03,
                  "additive": true, "sizeOverLifetime": 0.5, "speed": [8, 16], "bursts": [{"count": 24}]}},
                 {"name": "Smoke", "rotation": [-90, 0, 0], "particles": {"gravity": -0.1, "sizeOverLifetime": 2}}],
      "groundMark": {"color": "#10080480", "size": 3, "delay": 1, "fade": 2}})");
  gametest::Services services;
  engine::Scene scene;
  engine::GameObject* root = nullptr;
  scene.Load([&](engine::Scene& s) {
    root = &s.CreateObject("Blast");
    blast.Build(*root);
  });
  // A Ref can be asked at the end whether the object still exists. The raw root pointer would
  // dangle once the effect has destroyed itself.
  engine::Ref<engine::GameObject> handle = root;
  engine::GameObject* sparks =
      root->transform().Find("Sparks") ? &root->transform().Find("Sparks")->gameObject() : nullptr;
  ASSERT_NE(sparks, nullptr);
  const auto* s = sparks->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(s, nullptr);
  // Content says "Streaks" where the particle system has the render mode Stretched.
  EXPECT_EQ(s->renderMode, engine::ParticleSystem::RenderMode::Stretched);
  EXPECT_TRUE(s->additive);
  EXPECT_FLOAT_EQ(s->sizeOverLifetime, 0.5f);
  // A pair in content is a range from minimum to maximum, so [8, 16] gives a top speed of 16.
  EXPECT_FLOAT_EQ(s->startSpeed.max, 16.0f);
  // Each layer becomes a child named after it, with the layer's offset as its local position.
  EXPECT_EQ(sparks->transform().LocalPosition(), glm::vec3(0, 0.5f, 0));
  // The smoke's particles leave upward: its +Z turned to +Y.
  const engine::Transform* smoke = root->transform().Find("Smoke");
  ASSERT_NE(smoke, nullptr);
  EXPECT_NEAR(smoke->Forward().y, 1.0f, 1e-4f);

  const engine::Transform* markObject = root->transform().Find("GroundMark");
  ASSERT_NE(markObject, nullptr);
  auto* mark = markObject->gameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mark, nullptr);
  // Read before the scene has run, so this is the full alpha of the mark. The last two digits of
  // #10080480 give 128/255, about 0.502, which is why the check allows 0.01.
  const float start = mark->material()->BaseColor().a;
  EXPECT_NEAR(start, 0.5f, 0.01f);
  scene.RunFor(0.9);
  EXPECT_FLOAT_EQ(mark->material()->BaseColor().a, start) << "holds before it fades";
  scene.RunFor(1.1);  // half-way through the fade
  // At 2.0 s, 1 s of the 2 s fade has passed. The tolerance leaves room for a frame or so of
  // difference in timing.
  EXPECT_NEAR(mark->material()->BaseColor().a, start * 0.5f, 0.03f);
  scene.RunFor(1.1);
  // The renderer is switched off once faded, but its object stays until the effect's lifetime
  // ends, so the mark pointer is still valid here.
  EXPECT_FALSE(mark->enabled()) << "faded out";
  scene.RunFor(3.0);
  EXPECT_FALSE(handle) << "gone after its lifetime";
}

TEST(ParticleEffects, BadContentIsNamedWithItsField) {
  struct Case {
    const char* json;
    std::vector<std::string> issues;
  };
  const std::string f = "content/effects.json: ";
  // The unknown field "glow" is expected before the reversed size range, although size comes first
  // in the JSON. The case with a ground mark of size 0 expects no complaint about missing layers,
  // since a ground mark is enough for an effect. The last case concerns the whole effect, so its
  // message has no field path.
  const Case cases[] = {
      {R"({"name": "A", "layers": [{"particles": {"draw": "Sparkles"}}]})",
       {f + "layers[0].particles.draw: unknown value \"Sparkles\" (expected one of Dots, Streaks)"}},
      {R"({"name": "A", "layers": [{"particles": {"size": [2, 1], "glow": true}}]})",
       {f + "layers[0].particles.glow: unknown field (not read)",
        f + "layers[0].particles.size: the minimum is above the maximum"}},
      {R"({"name": "A", "groundMark": {"size": 0}})", {f + "groundMark.size: must be greater than 0 (is 0)"}},
      {R"({"name": "A"})", {"content/effects.json: an effect needs layers, a ground mark or a trail to be seen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Diagnostics and effect are new for each case, so no issue or value carries over from the one
    // before.
    ContentDiagnostics d;
    const ContentDocument doc = ContentDocument::Parse(c.json, "content/effects.json", d);
    game::ParticleEffect e;
    e.Load(doc.Root());
    EXPECT_EQ(Issues(d), c.issues);
  }
  // The burst every dead enemy makes must be one of the effects.
  ContentDiagnostics d;
  // Listing the same burst twice provokes the duplicate message, and "Pop" matches neither entry.
  const ContentDocument doc = ContentDocument::Parse(
      R"({"particleEffects": [)" + std::string(kBurst) + R"(, )" + kBurst + R"(], "enemyDeathBurst": "Pop"})",
      "content/effects.json", d);
  game::EffectsContent content;
  content.Load(doc.Root());
  EXPECT_EQ(Issues(d), (std::vector<std::string>{
                           f + "particleEffects[1].name: effect \"Burst\" is described twice (only the first is used)",
                           f + "enemyDeathBurst: no effect named \"Pop\" in particleEffects"}));
  // The second "Burst" is dropped and the unresolved name is cleared, so code that reads the
  // content later does not meet a name without an effect.
  EXPECT_EQ(content.particleEffects.size(), 1u);
  EXPECT_TRUE(content.enemyDeathBurst.empty());
}

TEST(ParticleEffects, EveryDeadEnemyBurstsInTheColourItWore) {
  enemytest::World world(0.0f);
  // Set before the enemy is spawned. The burst is counted right after the damage with no scene
  // step in between.
  world.content.enemy.hasDeathAnimation = false;
  const game::ParticleEffect burst = Effect(kBurst);
  // The template's builder captures the effect by reference and the component keeps the template's
  // address, so both locals must stay alive while enemies can still die.
  const engine::ObjectTemplate burstTemplate("Burst", [&burst](engine::GameObject& r) { burst.Build(r); });
  auto& bursts = world.scene().CreateObject("DeathBurstEffects").AddComponent<game::DeathBurstEffects>();
  bursts.burst = &burstTemplate;
  game::EnemyAIController& enemy = world.Spawn(game::EnemyVariant::Zombie_Basic, {3, 0, 4});
  // Copied before the damage, because the enemy should not be relied on once it is dead.
  const glm::vec4 skin = enemy.propertySetter->GetMaterialInstance()->BaseColor();

  enemy.TakeDamage(500.0f, false);
  ASSERT_EQ(bursts.BurstsPlayed(), 1);
  const std::vector<game::TintableEffect*> made = world.scene().FindObjectsOfType<game::TintableEffect>();
  ASSERT_EQ(made.size(), 1u);
  const engine::Transform& at = made[0]->transform();
  // The burst starts above the spot where the enemy stood: its x and z with the component's height
  // as y.
  EXPECT_NEAR(glm::distance(at.Position(), glm::vec3(3, bursts.height, 4)), 0.0f, 1e-4f);
  const auto* chunks = at.Find("Chunks")->gameObject().GetComponent<engine::ParticleSystem>();
  const auto* dust = at.Find("Dust")->gameObject().GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(chunks->startColor.min, skin);
  // Tinting multiplies the layer's own colours by the enemy's. White gives the skin colour
  // unchanged, and #808080 scales red, green and blue by 128/255 while leaving alpha alone.
  EXPECT_EQ(chunks->startColor.max, skin * glm::vec4(glm::vec3(128.0f / 255.0f), 1.0f));
  EXPECT_EQ(dust->startColor.min, burst.layers[1].particles.color.min) << "an untinted layer keeps its own colour";

  // Switched off, the effects let deaths go by.
  bursts.SetEnabled(false);
  world.Spawn(game::EnemyVariant::Zombie_Basic, {0, 0, 0}).TakeDamage(500.0f, false);
  EXPECT_EQ(bursts.BurstsPlayed(), 1);
}

TEST(ParticleEffects, ADeadEnemysLootFliesToTheCharacterInATrailAndGoes) {
  enemytest::World world(0.0f);
  world.content.enemy.hasDeathAnimation = false;
  const game::ParticleEffect trail = Effect(R"({"name": "CargoTrail", "lifetime": 3,
      "flight": {"duration": 0.8, "arcHeight": 2}, "trail": {"time": 0.3, "width": 0.2, "color": "#FFE27A"},
      "layers": [{"name": "Glow", "particles": {"looping": true, "rate": 30, "additive": true}}]})");
  const engine::ObjectTemplate trailTemplate("CargoTrail", [&trail](engine::GameObject& r) { trail.Build(r); });
  // The trail template and the player are in place before the enemy is spawned and killed.
  world.content.enemy.cargoTrailFX = &trailTemplate;
  world.AddPlayer({8, 0, 0});
  game::EnemyAIController& enemy = world.Spawn(game::EnemyVariant::Zombie_Basic, {0, 0, 0});

  enemy.TakeDamage(500.0f, false);
  std::vector<game::FXController*> flying = world.scene().FindObjectsOfType<game::FXController>();
  ASSERT_EQ(flying.size(), 1u);
  // Held as a Ref because the mote destroys itself during the loop or the run after it, and the
  // checks must notice that without touching a dead object.
  engine::Ref<engine::GameObject> mote = &flying[0]->gameObject();
  EXPECT_NE(mote->GetComponent<engine::TrailRenderer>(), nullptr);
  // Created by the loot, which knows nothing of effects: it finds the character itself.
  world.scene().Step();
  EXPECT_EQ(flying[0]->playerTransform.Get(), world.player);
  float highest = 0.0f;
  // At 60 steps a second, these 40 and the one above make about 0.68 s of the 0.8 s flight, enough
  // to pass the top of the arc. The break avoids reading the position of a mote that has already
  // gone.
  for (int i = 0; i < 40; ++i) {
    world.scene().Step();
    if (!mote) break;
    highest = std::max(highest, mote->transform().Position().y);
  }
  EXPECT_GT(highest, 1.0f) << "in an arc";
  // This brings the total to about 1.2 s, past the 0.8 s flight but well short of the 3 s
  // lifetime, so the mote's end must come from its arrival.
  world.scene().RunFor(0.5);
  EXPECT_FALSE(mote) << "gone on arrival";
}

}  // namespace
