/*
 * Puts materials through their named-property table, surface switch, keyword set and copying, then
 * through the two users that depend on them: renderers and tweens. A property can be reached by
 * string, by integer id or through a typed accessor, and all routes read and write the same stored
 * value. A renderer holds a shared material until its own is asked for, which makes a private
 * copy. Material tweens write into the material only as the scene advances, so those tests start a
 * tween, run the scene and then read the colour back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"

using engine::Material;
using engine::MaterialShader;
using engine::SurfaceType;

TEST(MaterialTest, NamedPropertiesAndTheirAliases) {
  Material m("Enemy");
  EXPECT_EQ(m.BaseColor(), glm::vec4(1.0f));
  EXPECT_TRUE(m.SetColor("_Color", glm::vec4(0.5f, 0.25f, 0.0f, 1.0f)));  // "_Color" is the base colour
  EXPECT_EQ(m.GetColor("_BaseColor"), glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));
  EXPECT_TRUE(m.SetTexture("_MainTex", "zombie_gold"));
  EXPECT_EQ(m.BaseTexture(), "zombie_gold");
  EXPECT_EQ(m.GetTexture("_BaseMap"), "zombie_gold");

  // The id of a name stays the same from call to call, so a caller can look it up once and keep
  // it. The value 2.0 shows that colours above 1 are stored without clamping.
  const int id = Material::PropertyToId("_EmissionColor");
  EXPECT_EQ(id, Material::PropertyToId("_EmissionColor"));
  EXPECT_TRUE(m.SetColor(id, glm::vec4(2.0f)));
  EXPECT_EQ(m.EmissionColor(), glm::vec4(2.0f));

  // Missing properties and wrong kinds change nothing.
  EXPECT_FALSE(m.SetColor("_NoSuchColor", glm::vec4(1.0f)));
  EXPECT_FALSE(m.HasProperty("_NoSuchColor"));
  EXPECT_EQ(m.GetColor("_NoSuchColor"), glm::vec4(0.0f));
  // Each property has one kind. "_BaseColor" is a colour and refuses a float, while "_Surface" is
  // a float and refuses a colour.
  EXPECT_FALSE(m.SetFloat("_BaseColor", 1.0f));
  EXPECT_FALSE(m.SetColor("_Surface", glm::vec4(1.0f)));
  EXPECT_EQ(m.GetTexture("_Surface"), "");
}

TEST(MaterialTest, UnlitHasNoEmissionAndFlashesFromBlack) {
  Material m("Decoration", MaterialShader::Unlit);
  EXPECT_FALSE(m.HasProperty("_EmissionColor"));
  EXPECT_FALSE(m.SetEmissionColor(glm::vec4(1.0f)));
  // The typed getter falls back to opaque black when the shader has no emission, so a flash has a
  // colour to start from. The by-name getter differs: a missing colour reads as zero in all four
  // channels, alpha included.
  EXPECT_EQ(m.EmissionColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(m.HasProperty("_Color"));

  // Declaring adds a property the shader does not bring itself, along with its first value. After
  // that the by-name calls treat it like a built-in one.
  m.DeclareColor("_TintColor", glm::vec4(0.1f));
  EXPECT_TRUE(m.HasProperty("_TintColor"));
  EXPECT_EQ(m.GetColor("_TintColor"), glm::vec4(0.1f));
}

TEST(MaterialTest, SurfaceSwitchSetsBlendingTogether) {
  Material m;
  EXPECT_EQ(m.Surface(), SurfaceType::Opaque);
  EXPECT_EQ(m.RenderQueue(), 2000);
  // Switched on first so that the change to transparent can be seen to remove it: the alpha-test
  // and alpha-blend keywords must not both stay set.
  m.EnableKeyword("_ALPHATEST_ON");
  m.SetSurface(SurfaceType::Transparent);
  EXPECT_EQ(m.Surface(), SurfaceType::Transparent);
  EXPECT_EQ(m.GetFloat("_SrcBlend"), 5.0f);
  EXPECT_EQ(m.GetFloat("_DstBlend"), 10.0f);
  EXPECT_EQ(m.GetFloat("_ZWrite"), 0.0f);
  EXPECT_EQ(m.RenderQueue(), 3000);
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));

  m.SetSurface(SurfaceType::Opaque);
  EXPECT_EQ(m.RenderQueue(), 2000);  // the shader's own again
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));

  // The game may also set the surface float by hand.
  m.SetFloat("_Surface", 1.0f);
  // Surface() follows the stored float, so writing the property directly is enough to change the
  // reported type.
  EXPECT_EQ(m.Surface(), SurfaceType::Transparent);
}

TEST(MaterialTest, KeywordsAreASetAndTheEmissionSwitch) {
  Material m;
  EXPECT_FALSE(m.EmissionEnabled());
  m.EnableKeyword("_EMISSION");
  // Enabling twice leaves one entry, with no count kept, so the single switch-off below empties
  // the set.
  m.EnableKeyword("_EMISSION");
  EXPECT_EQ(m.Keywords().size(), 1u);
  EXPECT_TRUE(m.EmissionEnabled());
  m.SetEmissionEnabled(false);
  EXPECT_TRUE(m.Keywords().empty());
}

TEST(MaterialTest, CopiesAreIndependentObjects) {
  Material a("A");
  a.SetBaseColor(glm::vec4(0.2f));
  Material b(a);
  // The copy takes the settings but gets a slot of its own, so code that tells materials apart by
  // slot sees two.
  EXPECT_NE(a.SlotIndex(), b.SlotIndex());
  b.SetBaseColor(glm::vec4(0.9f));
  EXPECT_EQ(a.BaseColor(), glm::vec4(0.2f));
  a = b;
  EXPECT_EQ(a.BaseColor(), glm::vec4(0.9f));
  EXPECT_EQ(a.Name(), "A");  // assignment copies the settings, names included
}

TEST(RendererMaterialTest, OwnCopyOnFirstUseLeavesOthersAlone) {
  engine::Scene scene;
  auto shared = std::make_shared<Material>("Body");
  auto& r1 = scene.CreateObject("a").AddComponent<engine::MeshRenderer>();
  auto& r2 = scene.CreateObject("b").AddComponent<engine::MeshRenderer>();
  // With no shared material there is nothing to copy, and the call gives null instead of making a
  // default one.
  EXPECT_EQ(r1.material(), nullptr);  // none set
  r1.SetSharedMaterial(shared);
  r2.SetSharedMaterial(shared);

  // The first call clones the shared material and marks the clone's name. Later calls must return
  // the same pointer, or changes made through an earlier one would be lost.
  Material* own = r1.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->Name(), "Body (Instance)");
  EXPECT_EQ(r1.material(), own);  // copied once
  own->SetBaseColor(glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(r2.sharedMaterial()->BaseColor(), glm::vec4(1.0f));
  EXPECT_TRUE(r1.HasOwnMaterial());
  EXPECT_FALSE(r2.HasOwnMaterial());
}

TEST(MaterialTweenTest, ColourFadeAndEmission) {
  engine::Scene scene;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene);
  auto m = std::make_shared<Material>("Enemy");
  m->SetBaseColor(glm::vec4(1, 1, 1, 1));
  // Linear from 1 to 0.5 over one second: after half a second the red channel is 1 - 0.5 × 0.5 =
  // 0.75. The emission fade lasts only that half second, so it has already landed exactly on its
  // target.
  engine::MaterialTweens::BaseColor(tweens, *m, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), 1.0f).SetEase(engine::Ease::Linear);
  engine::MaterialTweens::Emission(tweens, *m, glm::vec4(0.8f, 0.8f, 0.8f, 0.8f), 0.5f);
  scene.RunFor(0.5);
  EXPECT_NEAR(m->BaseColor().r, 0.75f, 1e-3f);
  EXPECT_EQ(m->EmissionColor(), glm::vec4(0.8f));
  scene.RunFor(0.5);
  EXPECT_EQ(m->BaseColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

  m->SetColor("_Color", glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
  // Only the alpha channel is driven. Red, green and blue must come out as they were set just
  // before the tween.
  engine::MaterialTweens::Alpha(tweens, *m, 0.0f, 1.0f).SetEase(engine::Ease::InQuad);
  scene.RunFor(1.0);
  EXPECT_EQ(m->BaseColor(), glm::vec4(0.2f, 0.3f, 0.4f, 0.0f));

  // Kill returns how many tweens it ended for this material. The earlier ones have finished and no
  // longer count, so it finds none until the float tween starts.
  EXPECT_EQ(tweens.Kill(*m), 0);
  engine::MaterialTweens::Float(tweens, *m, "_Smoothness", 1.0f, 1.0f);
  EXPECT_EQ(tweens.Kill(*m), 1);
}

TEST(MaterialTweenTest, MissingPropertyIsReportedAndATweenDiesWithItsMaterial) {
  engine::Scene scene;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene);
  auto unlit = std::make_shared<Material>("Lane", MaterialShader::Unlit);
  // A tween on a property the material lacks gives back an invalid handle, and the reason, with
  // the property's name, is left in LastError.
  engine::Tween none = engine::MaterialTweens::Emission(tweens, *unlit, glm::vec4(1.0f), 1.0f);
  EXPECT_FALSE(none.Valid());
  EXPECT_NE(tweens.LastError().find("_EmissionColor"), std::string::npos);

  bool completed = false;
  engine::Tween t =
      engine::MaterialTweens::BaseColor(tweens, *unlit, glm::vec4(0.0f), 1.0f).OnComplete([&] { completed = true; });
  // One step gets the tween under way before its target goes. The tween system does not keep the
  // material alive, so the handle turns invalid at the reset itself, and the completion callback
  // is not run.
  scene.Step();
  unlit.reset();  // the last holder lets go
  EXPECT_FALSE(t.Valid());
  scene.RunFor(2.0);  // the tween must not touch the freed material
  EXPECT_FALSE(completed);
}
