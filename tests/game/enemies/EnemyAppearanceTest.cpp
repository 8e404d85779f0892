/*
 * Checks how an enemy's model is dressed and how its hit, squash and death effects change over
 * time. Data flows from an enemy definition through EnemyPropertySetter into a material instance,
 * which the tests then read back while the scene's clock runs. The setter must have its material
 * library, its skin and its data, in that order, before an effect can start. Effects report by
 * their return value whether they started, and timing checks carry a tolerance because the scene
 * advances in frames.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "game/enemies/EnemyAnimationEvents.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/enemies/EnemyRendering.h"
#include "tests/game/enemies/EnemyTestWorld.h"

using namespace game;
using enemytest::World;

namespace {

// A model on its own: a mesh with the library's material, dressed with a definition.
struct Model {
  World world{0.0f};
  engine::GameObject* root = nullptr;
  EnemyPropertySetter* setter = nullptr;
  engine::Component* mesh = nullptr;  // a mesh renderer

  explicit Model(std::shared_ptr<engine::Material> material = nullptr, glm::vec3 scale = glm::vec3(1.0f)) {
    // The material has to be in the library before SetData runs below, since the definition refers
    // to it only by the name "Custom".
    if (material) world.content.materials.Add("Custom", material);
    root = &world.scene().CreateObject("Model");
    root->transform().SetLocalScale(scale);
    mesh = &EnemyRendering::AddPlaceholderMesh(*root, glm::vec4(1.0f));
    setter = &root->AddComponent<EnemyPropertySetter>();
    // The library is handed over before SetData, which looks the material up in it.
    setter->materials = &world.content.materials;
    EnemyRendering::AssignSkin(*setter, {root});
    EnemyDefinition definition;
    definition.enemyColor = {0.3f, 0.4f, 0.5f, 1.0f};
    if (material) {
      definition.MaterialType = EnemyMaterialType::Custom;
      definition.customMaterial = "Custom";
    }
    // This call creates the material instance. Until it has run, material() has nothing to
    // dereference and the effects refuse to start.
    setter->SetData(definition);
  }
  engine::Material& material() { return *setter->GetMaterialInstance(); }
};

}  // namespace

TEST(EnemyAppearance, TheModelGetsItsOwnDressedCopyOfTheMaterial) {
  World world(0.0f);
  // This texture belongs to the variant's entry and is used when a definition brings none of its
  // own. The gold definition overrides it with "tex_gold".
  world.Entry(EnemyVariant::Zombie_Basic).BaseTexture = "tex_basic";
  auto metal = std::make_shared<engine::Material>("EnemyMetallic");
  metal->SetFloat("_Metallic", 0.9f);
  world.content.materials.Add("EnemyMetallic", metal);
  EnemyDefinition gold;
  gold.ColorType = EnemyColorType::Gold;
  gold.TextureType = EnemyTextureType::Custom;
  gold.texture = "tex_gold";
  gold.MaterialType = EnemyMaterialType::Custom;
  gold.customMaterial = "EnemyMetallic";
  gold.enemyColor = {0.9f, 0.75f, 0.3f, 1.0f};
  world.Entry(EnemyVariant::Zombie_Basic).enemyDefinition.push_back(gold);

  EnemyAIController& plain = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  engine::Material& a = *plain.propertySetter->GetMaterialInstance();
  EXPECT_EQ(a.GetTexture("_BaseMap"), "tex_basic");
  EXPECT_EQ(a.BaseColor(), glm::vec4(0.2f, 0.6f, 0.3f, 1.0f));

  // Instantiating directly leaves a gap before the first Step in which the colour type can still
  // be set. The definition is picked during that step, so a later change would come too late for
  // this check.
  engine::GameObject& go = world.scene().Instantiate(world.enemyTemplate, {3, 0, 0}, engine::math::kIdentity);
  go.GetComponent<EnemyAIController>()->enemyColorType = EnemyColorType::Gold;
  world.scene().Step();
  engine::Material& b = *go.GetComponent<EnemyAIController>()->propertySetter->GetMaterialInstance();
  EXPECT_EQ(b.GetTexture("_BaseMap"), "tex_gold");
  EXPECT_EQ(b.BaseColor(), gold.enemyColor);
  EXPECT_FLOAT_EQ(b.GetFloat("_Metallic"), 0.9f);
  // The addresses must differ: tinting a shared material would recolour whatever else uses it.
  EXPECT_NE(&b, metal.get());
  EXPECT_EQ(metal->BaseColor(), glm::vec4(1.0f));  // the library's material is untouched
  EXPECT_EQ(go.GetComponent<EnemyAIController>()->propertySetter->skinRenderers.size(), 2u);
}

TEST(EnemyAppearance, TheHitFlashBrightensForHalfItsTimeAndFadesForTheOtherHalf) {
  Model m;
  // The flash lasts 0.4 s with a peak of 0.65, so it rises for 0.2 s and falls for 0.2 s. At 0.1 s
  // it stands at 0.325, at 0.2 s at 0.65, at 0.3 s at 0.325 again, and at 0.42 s it is over.
  ASSERT_TRUE(m.setter->ActivateDamageEffect(glm::vec4(1.0f), 0.4f, 0.65f));
  EXPECT_TRUE(m.material().EmissionEnabled());
  m.world.scene().RunFor(0.1);
  EXPECT_NEAR(m.material().EmissionColor().r, 0.65f * 0.5f, 0.03f);
  m.world.scene().RunFor(0.1);
  EXPECT_NEAR(m.material().EmissionColor().r, 0.65f, 0.03f);
  m.world.scene().RunFor(0.1);
  EXPECT_NEAR(m.material().EmissionColor().r, 0.65f * 0.5f, 0.03f);
  EXPECT_TRUE(m.setter->IsDamageEffectActive());
  m.world.scene().RunFor(0.12);
  EXPECT_FALSE(m.setter->IsDamageEffectActive());
  // The end value is compared exactly, so the effect must write the original colour back and not
  // just stop close to it.
  EXPECT_EQ(m.material().EmissionColor(), glm::vec4(0, 0, 0, 1));
  EXPECT_FALSE(m.material().EmissionEnabled());
}

TEST(EnemyAppearance, AHitDuringAFlashStartsNoSecondFlashButStillSquashes) {
  Model m;
  ASSERT_TRUE(m.setter->ActivateDamageEffect());
  EXPECT_FALSE(m.setter->ActivateDamageEffect());
  // The result is true if at least one of the two effects starts. The flash is still running here,
  // so the squash alone makes it true; the next call finds both busy.
  EXPECT_TRUE(m.setter->ActivateHitEffects());  // the squash starts
  EXPECT_TRUE(m.setter->IsDeformationActive());
  EXPECT_FALSE(m.setter->ActivateHitEffects());  // now both run
}

TEST(EnemyAppearance, TheSquashTakesThreeStepsOfFourTenthsOfItsDuration) {
  Model m(nullptr, glm::vec3(2.0f));
  // Each step takes 0.4 × 0.5 = 0.2 s, so the three together last 0.6 s, longer than the duration
  // passed in. That is why the effect is still active at 0.55 s and finished at 0.65 s.
  ASSERT_TRUE(m.setter->ActivateDeformationEffect(std::nullopt, std::nullopt, 0.5f));
  m.world.scene().RunFor(0.2);  // the end of the first step: wider and lower
  // The factors 1.25 and 0.75 apply to the model's own scale of 2, giving 2.5 wide and 1.5 high.
  EXPECT_NEAR(m.root->transform().LocalScale().x, 2.0f * 1.25f, 0.02f);
  EXPECT_NEAR(m.root->transform().LocalScale().y, 2.0f * 0.75f, 0.02f);
  m.world.scene().RunFor(0.35);
  EXPECT_TRUE(m.setter->IsDeformationActive());
  m.world.scene().RunFor(0.1);
  EXPECT_FALSE(m.setter->IsDeformationActive());
  // Exact equality matters: a small leftover would add up over repeated hits.
  EXPECT_EQ(m.root->transform().LocalScale(), glm::vec3(2.0f));
}

TEST(EnemyAppearance, AMaterialWithoutEmissionFlashesFromBlack) {
  auto unlit = std::make_shared<engine::Material>("Flat", engine::MaterialShader::Unlit);
  Model m(unlit);
  // Without an emission property the remembered intensity is 0, yet the flash must still start,
  // run out and leave emission off.
  EXPECT_FALSE(m.material().HasProperty("_EmissionColor"));
  EXPECT_FLOAT_EQ(m.setter->originalEmissionIntensity, 0.0f);
  ASSERT_TRUE(m.setter->ActivateDamageEffect());
  m.world.scene().RunFor(0.5);
  EXPECT_FALSE(m.setter->IsDamageEffectActive());
  EXPECT_FALSE(m.material().EmissionEnabled());
}

TEST(EnemyAppearance, DeathColoursThenFadesAndHidesTheModel) {
  Model m;
  ASSERT_TRUE(m.setter->ActivateDeathEffect());
  EXPECT_FALSE(m.setter->ActivateDeathEffect());
  // The surface turns transparent as soon as the effect starts, although alpha stays near 1
  // through the colouring stage.
  EXPECT_EQ(m.material().Surface(), engine::SurfaceType::Transparent);
  // At 1.55 s the colour is reached and the fade has barely begun. By 2.55 s alpha is 0 and the
  // renderer is disabled, which the reset below has to undo.
  m.world.scene().RunFor(1.55);
  EXPECT_NEAR(m.material().BaseColor().r, 0.5f, 0.01f);
  EXPECT_NEAR(m.material().BaseColor().a, 1.0f, 0.02f);
  m.world.scene().RunFor(1.0);
  EXPECT_NEAR(m.material().BaseColor().a, 0.0f, 0.01f);
  EXPECT_FALSE(m.setter->IsDeathEffectActive());
  EXPECT_FALSE(m.mesh->enabled());

  m.setter->ResetDeathEffect();
  EXPECT_TRUE(m.mesh->enabled());
  EXPECT_EQ(m.material().Surface(), engine::SurfaceType::Opaque);
}

TEST(EnemyAppearance, WithoutTheFadeTheModelKeepsItsRenderers) {
  Model m;
  m.setter->fadeOutOnDeath = false;
  ASSERT_TRUE(m.setter->ActivateDeathEffect(glm::vec4(0.1f, 0.1f, 0.1f, 1.0f), 0.5f));
  m.world.scene().RunFor(0.6);
  EXPECT_FALSE(m.setter->IsDeathEffectActive());
  EXPECT_TRUE(m.mesh->enabled());
  // With no fade the surface is never left transparent, and the model ends in the death colour,
  // still visible.
  EXPECT_EQ(m.material().Surface(), engine::SurfaceType::Opaque);
  EXPECT_NEAR(m.material().BaseColor().r, 0.1f, 0.01f);
}

TEST(EnemyAppearance, NoEffectsBeforeTheMaterialIsSetOrWhenSwitchedOff) {
  World world(0.0f);
  engine::GameObject& root = world.scene().CreateObject("Bare");
  // This setter never receives SetData, so it has no material instance to animate and both calls
  // return false.
  auto& setter = root.AddComponent<EnemyPropertySetter>();
  EXPECT_FALSE(setter.ActivateDamageEffect());
  EXPECT_FALSE(setter.ActivateDeathEffect());
  Model m;
  m.setter->useDamageEmissionEffect = false;
  m.setter->useDeformationEffect = false;
  m.setter->useDeathEffect = false;
  EXPECT_FALSE(m.setter->ActivateHitEffects());
  EXPECT_FALSE(m.setter->ActivateDeathEffect());
}

TEST(EnemyAppearance, TheAnimationRelayReachesTheEnemyAboveTheModel) {
  World world(0.0f);
  world.AddPlayer({1, 0, 0});
  world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee).attackDamage = 4.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, 0});
  auto* relay = enemy.enemyObject->GetComponent<EnemyAnimationEvents>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->controller.Get(), &enemy);
  const float before = world.Health().currentHealth;
  // No time passes between reading the health and sending the message, so the loss of 4 comes from
  // the relay alone and not from the running attack clip.
  EXPECT_TRUE(enemy.enemyObject->SendMessage("OnAttackAnimationHit"));
  EXPECT_FLOAT_EQ(world.Health().currentHealth, before - 4.0f);
}
