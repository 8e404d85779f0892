/*
 * Steps small scenes frame by frame and checks the values that the camera-side effects leave in
 * images, post-processing, the clock and the objects themselves. Tests of the effects manager
 * build it with BuildEffects, request an effect and then sample it over a number of steps, because
 * a flash or a punch shows up only as a peak between two resting values. Floating text, off-screen
 * switching, the warning sphere and the trail have set-ups of their own, and there a handle to the
 * object tells when it has gone. The content tests at the end compare parsed values and the exact
 * diagnostic texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/BeamParticleEffect.h"
#include "game/camera/EffectsContent.h"
#include "game/camera/EffectsSceneBuilder.h"
#include "game/camera/FXController.h"
#include "game/camera/FloatingText.h"
#include "game/camera/OffScreenOptimizer.h"
#include "game/camera/PostProcessVolume.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/camera/CameraTestRig.h"

using engine::Time;
using game::PostEffectKind;
using game::VisualsEffectsManager;
using Options = game::VisualsEffectsManager::DeathEffectOptions;

namespace {

// A scene with the effects built from the default content: the manager, the two vignettes and
// the post-processing volume.
class Effects : public ::testing::Test {
 protected:
  // Declared before the scene: members are destroyed in reverse order, so the scene and its
  // components go while the services and the content still exist.
  gametest::Services services;
  game::EffectsContent content;
  engine::Scene scene;
  // Points at a component the scene owns; the load callback assigns it, so it is null until SetUp
  // has run.
  VisualsEffectsManager* manager = nullptr;

  // The step after loading runs the first frame, so a test starts from effects that have already
  // been set to their resting values.
  void SetUp() override {
    scene.Load([this](engine::Scene& s) { manager = &game::BuildEffects(s, content); });
    scene.Step();
  }
  engine::Image& Damage() { return *manager->damageVignette; }
  engine::Image& Normal() { return *manager->normalVignette; }
  float Intensity(PostEffectKind kind) { return manager->postProcessVolume->Intensity(kind); }
  // The highest value `read` takes over `frames` steps.
  template <class F>
  float PeakOver(int frames, F read) {
    // The value before the first step counts as well, so `read` runs frames + 1 times and a
    // reading that is already high is not missed.
    float peak = read();
    for (int i = 0; i < frames; ++i) {
      scene.Step();
      peak = std::max(peak, read());
    }
    return peak;
  }
};

// One hit: the damage passed in and whether a flash is expected. The values lie on both sides of
// the threshold of 1, with 0.99 just below it and 1.0 exactly on it.
struct VignetteCase {
  float damage;
  bool shows;
};

class DamageVignette : public Effects, public ::testing::WithParamInterface<VignetteCase> {};

TEST_P(DamageVignette, FlashesUpToItsOpacityAndBackOnlyForHitsOfAtLeastOne) {
  const VignetteCase c = GetParam();
  // The arguments after the colour are the opacity to reach, the time up and the time down, so
  // this flash lasts 0.15 + 0.15 = 0.3 s.
  manager->PlayDamageVignetteEffect(c.damage, glm::vec4(1, 0, 0, 1), 0.34f, 0.15f, 0.15f);
  EXPECT_EQ(manager->damageVignetteCount, 1);  // every request is recorded
  EXPECT_EQ(manager->lastDamageVignette.damage, c.damage);
  // Twelve steps are 0.2 s, enough to pass the top of the flash at 0.15 s. The 0.3 s run further
  // down then ends at 0.5 s, well after the flash has faded.
  const float peak = PeakOver(12, [&] { return Damage().Alpha(); });
  if (c.shows) {
    EXPECT_NEAR(peak, 0.34f, 1e-3f);
    // Compares the colour without its alpha, which is still moving with the flash at this point.
    EXPECT_EQ(glm::vec3(Damage().Color()), glm::vec3(1, 0, 0));
  } else {
    // An exact zero, not a near one: a hit below the threshold must leave the image untouched on
    // each sampled frame.
    EXPECT_EQ(peak, 0.0f);
  }
  scene.RunFor(0.3);
  EXPECT_EQ(Damage().Alpha(), 0.0f);
  EXPECT_EQ(Normal().Alpha(), 0.0f);  // the other vignette is left alone
}

INSTANTIATE_TEST_SUITE_P(Hits, DamageVignette,
                         ::testing::Values(VignetteCase{0.5f, false}, VignetteCase{0.99f, false},
                                           VignetteCase{1.0f, true}, VignetteCase{40.0f, true}),
                         [](const auto& p) {
                           // Test names may not contain a decimal point, so the damage is scaled
                           // by 100 and cut to an integer: 0.5 becomes Damage50 and 40 becomes
                           // Damage4000.
                           return "Damage" + std::to_string(static_cast<int>(p.param.damage * 100));
                         });

TEST_F(Effects, AHitDuringAFlashRestartsItFromTransparentInItsOwnColour) {
  manager->PlayDamageVignetteEffect(5.0f, glm::vec4(1, 0, 0, 1), 0.34f, 0.15f, 0.15f);
  // 0.1 s lies within the first flash's rise of 0.15 s, so the second request interrupts it on the
  // way up, with its alpha above zero.
  scene.RunFor(0.1);
  manager->PlayDamageVignetteEffect(5.0f, glm::vec4(0, 0.5f, 1, 1), 0.2f, 0.1f, 0.1f);
  // Read before another step runs: the new colour and the alpha of 0 must be in place as soon as
  // the call returns.
  EXPECT_EQ(Damage().Color(), glm::vec4(0, 0.5f, 1, 0));
  EXPECT_NEAR(PeakOver(30, [&] { return Damage().Alpha(); }), 0.2f, 1e-3f);  // the first one's 0.34 never comes back
  EXPECT_EQ(Damage().Alpha(), 0.0f);
}

TEST(EffectsVolume, ItsEffectsStartAtZeroAndAnEffectItLacksIsIgnored) {
  gametest::Services services;
  game::EffectsContent content;
  // The volume gets the lens distortion alone, which makes chromatic aberration the effect it
  // lacks.
  content.postEffects = {PostEffectKind::LensDistortion};
  engine::Scene scene;
  VisualsEffectsManager* manager = nullptr;
  scene.Load([&](engine::Scene& s) {
    manager = &game::BuildEffects(s, content);
    // Leaves a non-zero intensity on the effect before its first frame, so the zero read after the
    // step proves that starting up resets it.
    manager->postProcessVolume->TryGet(PostEffectKind::LensDistortion)->intensity = 0.7f;
  });
  scene.Step();
  game::PostProcessVolume& volume = *manager->postProcessVolume;
  EXPECT_EQ(volume.Intensity(PostEffectKind::LensDistortion), 0.0f);
  EXPECT_EQ(manager->chromaticAberration, nullptr);
  // There is no effect behind this call. It must do nothing, and the intensity of the absent kind
  // must read 0 throughout the loop below.
  manager->ModifyChromaticAberration(1.0f, 0.1f, 0.1f);
  manager->ModifyLensDistortion(0.4f, 0.1f, 0.2f);
  float peak = 0.0f;
  // Thirty steps are half a second, longer than the 0.1 s up and 0.2 s down of the lens
  // distortion, so the loop sees both the peak and the return to zero.
  for (int i = 0; i < 30; ++i) {
    scene.Step();
    peak = std::max(peak, volume.Intensity(PostEffectKind::LensDistortion));
    EXPECT_EQ(volume.Intensity(PostEffectKind::ChromaticAberration), 0.0f);
  }
  EXPECT_NEAR(peak, 0.4f, 1e-3f);
  EXPECT_EQ(volume.Intensity(PostEffectKind::LensDistortion), 0.0f);
}

// ------------------------------------------------------------------ time slow

TEST_F(Effects, ATimeSlowScalesThePhysicsStepAndEasesBackToOneInRealTime) {
  Time& t = scene.time();
  // The arguments are the time scale, the hold and the return: 0.15 s at 0.3, then 0.3 s of easing
  // back to 1.
  manager->SlowTimeEffect(0.3f, 0.15f, 0.3f);
  EXPECT_FLOAT_EQ(t.timeScale, 0.3f);
  // The physics step is scaled by the same factor as time, so the ratio between the two stays
  // constant; the loop below checks this after each step.
  EXPECT_FLOAT_EQ(t.fixedDeltaTime, Time::kStep * 0.3f);
  EXPECT_TRUE(manager->IsTimeSlowing());

  const double start = t.unscaledTime;
  float previous = t.timeScale;
  bool midway = false;
  // Both the measurement and the limit use unscaled time, since scaled time is the very thing
  // being changed. The limit of one second ends the loop if the slow never finishes.
  while (manager->IsTimeSlowing() && t.unscaledTime - start < 1.0) {
    scene.Step();
    const double elapsed = t.unscaledTime - start;
    // Stops slightly short of the 0.15 s hold, so that the frame on which the return begins is not
    // judged as part of the hold.
    if (elapsed < 0.14) {
      EXPECT_FLOAT_EQ(t.timeScale, 0.3f) << elapsed;  // the hold, in real time
    }
    // The scale may stay level or rise but never dip on its way back.
    EXPECT_GE(t.timeScale, previous);
    EXPECT_FLOAT_EQ(t.fixedDeltaTime, Time::kStep * t.timeScale);
    // 0.3 s is the hold of 0.15 s plus half of the return. Steps are about 0.0167 s apart, so this
    // window catches one of them at most, and `midway` proves that one was caught. One frame of
    // offset changes the eased value by about 0.04 here, which the tolerance of 0.05 covers.
    if (std::abs(elapsed - 0.3) < 0.005) {
      // Half-way back: 0.3 + 0.7 × (1 − 0.5²).
      EXPECT_NEAR(t.timeScale, 0.825f, 0.05f);
      midway = true;
    }
    previous = t.timeScale;
  }
  EXPECT_TRUE(midway);
  // Hold plus return, 0.15 + 0.3 = 0.45 s, give or take about one frame.
  EXPECT_NEAR(t.unscaledTime - start, 0.45, 0.02);
  // Exact comparisons: no rounding left over from the easing may stay in the clock once the slow
  // has ended.
  EXPECT_EQ(t.timeScale, 1.0f);
  EXPECT_EQ(t.fixedDeltaTime, Time::kStep);
}

TEST_F(Effects, ASecondTimeSlowRestartsFromItsOwnTargetAndScalesTheRecordedStep) {
  Time& t = scene.time();
  manager->SlowTimeEffect(0.3f, 0.15f, 0.3f);
  scene.Run(15);  // returning: the step is scaled by about 0.6 now
  // These two guard the set-up: the second slow has to arrive during the first one's return,
  // neither in its hold nor after its end.
  ASSERT_GT(t.timeScale, 0.3f);
  ASSERT_LT(t.timeScale, 1.0f);
  manager->SlowTimeEffect(0.5f, 0.1f, 0.1f);
  EXPECT_FLOAT_EQ(t.timeScale, 0.5f);
  // If the step in force were scaled again, 0.6 × 0.5 would give about 0.3 of the normal step.
  // Exactly half shows that the recorded step is the base.
  EXPECT_FLOAT_EQ(t.fixedDeltaTime, Time::kStep * 0.5f);
  // Four steps are about 0.07 s, still within the new hold of 0.1 s, so a rise in the scale could
  // come only from the first slow still running.
  scene.Run(4);
  EXPECT_FLOAT_EQ(t.timeScale, 0.5f);  // the first one's return does not go on meanwhile
  // Sixteen steps in all, about 0.27 s, pass the end of the second slow at 0.2 s.
  scene.Run(12);
  EXPECT_FALSE(manager->IsTimeSlowing());
  EXPECT_EQ(t.timeScale, 1.0f);
  EXPECT_EQ(t.fixedDeltaTime, Time::kStep);
}

TEST_F(Effects, SwitchingTheManagerOffDuringASlowGivesTheGameItsTimeBack) {
  manager->SlowTimeEffect(0.2f, 1.0f, 1.0f);
  // Still early in the hold of one second, so nothing but the switching off can bring the scale
  // back to 1.
  scene.Run(5);
  manager->gameObject().SetActive(false);
  EXPECT_EQ(scene.time().timeScale, 1.0f);
  EXPECT_EQ(scene.time().fixedDeltaTime, Time::kStep);

  // A reload tears the manager down the same way.
  manager->gameObject().SetActive(true);
  manager->SlowTimeEffect(0.2f, 1.0f, 1.0f);
  // From here on the checks read the scene's clock alone; the manager that started the slow has
  // been torn down.
  scene.Reload();
  EXPECT_EQ(scene.time().timeScale, 1.0f);
  EXPECT_EQ(scene.time().fixedDeltaTime, Time::kStep);
}

TEST_F(Effects, WithoutARecordedPhysicsStepTheSlowScalesTheFallbackStep) {
  // Replaces what start-up recorded. With 0 the manager falls back to kFallbackFixedDeltaTime,
  // both as the step to scale and as the step it puts back at the end.
  manager->originalFixedDeltaTime = 0.0f;
  manager->SlowTimeEffect(0.5f, 0.05f, 0.05f);
  EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, VisualsEffectsManager::kFallbackFixedDeltaTime * 0.5f);
  // Ten steps, about 0.17 s, outlast the hold and the return of 0.05 s each.
  scene.Run(10);
  EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, VisualsEffectsManager::kFallbackFixedDeltaTime);
}

// ------------------------------------------------------------------ enemy-death punch

class DeathPunch : public cameratest::CameraRig {
 protected:
  game::EffectsContent content;
  // Called `effects` because `manager` in this rig is the camera manager, through which the shake
  // reaches the live camera.
  VisualsEffectsManager* effects = nullptr;

  // The rig's scene is built first and the effects are added to it afterwards; the step then gives
  // them their first frame.
  void SetUp() override {
    Build();
    effects = &game::BuildEffects(scene, content);
    scene.Step();
  }
  float Intensity(PostEffectKind kind) { return effects->postProcessVolume->Intensity(kind); }
};

TEST_F(DeathPunch, AllEffectsWithTheDefaults) {
  // The shake is read from the noise of `home`, so the checks below mean something only while that
  // is the live camera.
  ASSERT_EQ(brain->LiveCamera(), home);
  effects->ApplyEnemyDeathEffects(Options::All);
  EXPECT_EQ(effects->deathEffectsPlayed, 1);
  // Shake (duration 0.2, vibrato 5 as amplitude, intensity 0.2 as frequency) and the slow at once.
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 5.0f);
  EXPECT_FLOAT_EQ(home->noise->frequencyGain, 0.2f);
  EXPECT_FLOAT_EQ(scene.time().timeScale, 0.3f);

  float vignette = 0.0f, aberration = 0.0f, lens = 0.0f;
  // Ninety steps are 1.5 s, long enough for the effects to end, as the checks for zero after the
  // loop require. Each effect keeps its own maximum because they need not peak on the same frame.
  for (int i = 0; i < 90; ++i) {
    scene.Step();
    vignette = std::max(vignette, effects->normalVignette->Alpha());
    aberration = std::max(aberration, Intensity(PostEffectKind::ChromaticAberration));
    lens = std::max(lens, Intensity(PostEffectKind::LensDistortion));
  }
  // Peaks as sampled frame by frame.
  EXPECT_NEAR(vignette, 0.1f, 0.01f);
  EXPECT_NEAR(aberration, 1.0f, 0.02f);
  EXPECT_NEAR(lens, 0.4f, 0.01f);
  // The punch flashes the normal vignette; the damage vignette must stay clear of it.
  EXPECT_EQ(effects->damageVignette->Alpha(), 0.0f);
  EXPECT_EQ(effects->normalVignette->Alpha(), 0.0f);
  EXPECT_EQ(Intensity(PostEffectKind::ChromaticAberration), 0.0f);
  EXPECT_EQ(Intensity(PostEffectKind::LensDistortion), 0.0f);
  EXPECT_EQ(scene.time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 0.0f);
}

TEST_F(DeathPunch, OnlyTheNamedEffectsPlay) {
  // The options are flags joined with |. Naming two of them leaves out the chromatic aberration,
  // the time slow and the camera shake.
  effects->ApplyEnemyDeathEffects(Options::Vignette | Options::LensDistortion);
  EXPECT_EQ(scene.time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 0.0f);
  // Six steps, 0.1 s, land in the middle of the effects, where the two that were named must be
  // above zero.
  scene.Run(6);
  EXPECT_GT(effects->normalVignette->Alpha(), 0.0f);
  EXPECT_GT(Intensity(PostEffectKind::LensDistortion), 0.0f);
  EXPECT_EQ(Intensity(PostEffectKind::ChromaticAberration), 0.0f);

  // A request for no effects still counts and is remembered as the last one, which makes this the
  // second punch played.
  effects->ApplyEnemyDeathEffects(Options::None);
  EXPECT_EQ(effects->lastDeathEffects, Options::None);
  EXPECT_EQ(effects->deathEffectsPlayed, 2);

  // A config of its own: a strong slow only.
  VisualsEffectsManager::EnemyDeathEffectConfig config;
  config.effectOptions = Options::TimeSlowing;
  // Differs from the default scale of 0.3, so the check below can tell the passed config from the
  // default one.
  config.timeScale = 0.1f;
  effects->ApplyEnemyDeathEffects(config);
  EXPECT_FLOAT_EQ(scene.time().timeScale, 0.1f);
}

TEST_F(DeathPunch, WithoutACameraManagerThePunchSkipsTheShake) {
  // In this rig `manager` is the camera manager. The assertion after the step makes sure that it
  // is really gone, since the test would prove nothing otherwise.
  scene.Destroy(manager->gameObject());
  scene.Step();
  ASSERT_TRUE(game::CameraManager::IsInstanceNull());
  effects->ApplyEnemyDeathEffects(Options::All);
  EXPECT_TRUE(game::CameraManager::IsInstanceNull());  // none is made just to shake it
  // The slow is still applied, so a missing camera manager costs the punch its shake and not its
  // other effects.
  EXPECT_FLOAT_EQ(scene.time().timeScale, 0.3f);
}

// ------------------------------------------------------------------ floating text

class FloatingTextTest : public ::testing::Test {
 protected:
  gametest::Services services;
  game::EffectsContent content;
  // The registry and the content come before the scene and therefore outlive the copies
  // instantiated in it.
  game::TemplateRegistry registry;
  engine::Scene scene;
  engine::Camera* camera = nullptr;

  void SetUp() override {
    game::RegisterEffectTemplates(registry, content);
    scene.Load([this](engine::Scene& s) {
      engine::GameObject& c = s.CreateObject("Main Camera");
      c.SetTag("MainCamera");
      // Turned about two axes, so that facing the camera cannot be mistaken for the identity
      // rotation the copies are spawned with.
      c.transform().SetEulerAngles({40.0f, 30.0f, 0.0f});
      camera = &c.AddComponent<engine::Camera>();
    });
    scene.Step();
  }
  // Makes a copy the way a template is meant to be used: looked up by name, then instantiated.
  // EXPECT is used because an ASSERT needs a function that returns void.
  game::FloatingText& Spawn(const glm::vec3& at) {
    const engine::ObjectTemplate* tmpl = registry.FindTemplate("FloatingText");
    EXPECT_NE(tmpl, nullptr);
    engine::GameObject& copy = scene.Instantiate(*tmpl, at, engine::math::kIdentity);
    return *copy.GetComponent<game::FloatingText>();
  }
};

TEST_F(FloatingTextTest, RisesFadesPunchesAndGoesAwayFacingTheCamera) {
  game::FloatingText& floating = Spawn({2.0f, 1.0f, 3.0f});
  // This handle turns false once the object is destroyed, whereas `floating` would dangle. It is
  // how the test observes the text going away.
  engine::Ref<engine::GameObject> object = &floating.gameObject();
  // With a scale of 0.5 the punch may add up to 2 × 0.5 = 1 to the resting scale of 1, which gives
  // the upper bound of 2 below.
  floating.SetUp("- 12", glm::vec4(1, 0, 0, 1), 0.5f);
  engine::Text& text = *floating._text;
  EXPECT_EQ(text.GetText(), "- 12");
  EXPECT_EQ(text.Color(), glm::vec4(1, 0, 0, 1));

  float biggest = 1.0f;
  for (int i = 0; i < 30; ++i) {  // half a second: the punch
    scene.Step();
    biggest = std::max(biggest, floating.transform().LocalScale().x);
  }
  EXPECT_GT(biggest, 1.5f);
  EXPECT_LE(biggest, 2.0f + 1e-3f);  // out by 2 × scale at most
  // One step beyond the half second, after which the punch must have returned the scale to 1.
  scene.Step();
  EXPECT_FLOAT_EQ(floating.transform().LocalScale().x, 1.0f);
  EXPECT_GT(text.Alpha(), 0.0f);

  scene.RunFor(0.55);  // a second in: faded out, still rising
  EXPECT_EQ(text.Alpha(), 0.0f);
  EXPECT_LT(floating.transform().Position().y, 8.0f);
  EXPECT_GT(floating.transform().Position().y, 1.0f);
  const glm::quat facing = camera->transform().Rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared; 1 means equal orientation.
  EXPECT_NEAR(std::abs(glm::dot(floating.transform().Rotation(), facing)), 1.0f, 1e-4f);

  // Brings the total to about 1.97 s, just before the text goes at about 2 s. It started at a
  // height of 1 and rises by 7, hence 8. The next 0.2 s pass the end.
  scene.RunFor(0.9);
  ASSERT_TRUE(object);
  EXPECT_NEAR(floating.transform().Position().y, 8.0f, 0.01f);  // 7 up
  scene.RunFor(0.2);
  EXPECT_FALSE(object);
}

// A bare copy without its text (as a test template may be) still records, moves and goes.
TEST_F(FloatingTextTest, ACopyWithoutATextStillGoesAway) {
  engine::GameObject& bare = scene.CreateObject("Bare");
  auto& floating = bare.AddComponent<game::FloatingText>();
  engine::Ref<engine::GameObject> object = &bare;
  floating.SetUp("+ 5.00", glm::vec4(0, 1, 0, 1), 0.5f);
  EXPECT_EQ(floating.text, "+ 5.00");
  EXPECT_FLOAT_EQ(floating.SetUpScale(), 0.5f);
  // Slightly more than the two seconds that a complete copy lives.
  scene.RunFor(2.1);
  EXPECT_FALSE(object);
}

// ------------------------------------------------------------------ off-screen switching

class OffScreen : public ::testing::Test {
 protected:
  gametest::Services services;
  engine::Scene scene;
  engine::GameObject* object = nullptr;
  engine::GameObject* extra = nullptr;
  game::OffScreenOptimizer* optimizer = nullptr;
  // Records both events in one list, so a test can check their order and their number together.
  std::vector<std::string> events;
  // Kept as members so that the handlers stay subscribed for the whole test. Being declared last
  // they are released first, before the list they write to and before the scene.
  engine::Subscription in, out;

  // The camera keeps its default pose in these tests, so the positions can be read relative to it:
  // positive z is in front and negative z behind.
  static constexpr glm::vec3 kInView{0.0f, 0.0f, 10.0f};
  static constexpr glm::vec3 kAside{30.0f, 0.0f, 10.0f};  // beyond the right edge and its margin
  static constexpr glm::vec3 kBehind{0.0f, 0.0f, -10.0f};

  // Puts a mesh, a collider, a line and a particle system on one object, so that each type shows
  // both what it switches off and what it leaves on.
  void Build(game::OffScreenOptimizer::ElementType type) {
    scene.Load([&](engine::Scene& s) {
      // The portrait size fixes the aspect ratio at 1080 / 1920 = 0.5625, on which the left and
      // right edges of the view depend.
      s.CreateObject("Main Camera").AddComponent<engine::Camera>().SetPixelSize(1080, 1920);
      object = &s.CreateObject("Element");
      object->transform().SetPosition(kInView);
      object->AddComponent<engine::MeshRenderer>();
      object->AddComponent<engine::BoxCollider>();
      object->AddComponent<engine::LineRenderer>();
      // A looping system does not run out by itself, so when it stops playing the optimizer must
      // have stopped it.
      object->AddComponent<engine::ParticleSystem>().looping = true;
      extra = &s.CreateObject("Fuse");
      optimizer = &object->AddComponent<game::OffScreenOptimizer>();
      optimizer->type = type;
      // The null entry checks that an empty slot in the list is skipped.
      optimizer->ObjectToOptimise = {extra, nullptr};
    });
    in = optimizer->InScreen.Subscribe([this] { events.push_back("in"); });
    out = optimizer->OffScreen.Subscribe([this] { events.push_back("off"); });
    object->GetComponent<engine::ParticleSystem>()->Play();
    // The events are subscribed before this first frame, so one raised by mistake while the object
    // starts in view would be recorded.
    scene.Step();
  }
  // Runs a single step, which means that the switching has to happen on the very frame after the
  // move.
  void MoveTo(const glm::vec3& p) {
    object->transform().SetPosition(p);
    scene.Step();
  }
  bool Mesh() const { return object->GetComponent<engine::MeshRenderer>()->enabled(); }
  bool Collider() const { return object->GetComponent<engine::BoxCollider>()->enabled(); }
  bool Line() const { return object->GetComponent<engine::LineRenderer>()->enabled(); }
  bool Fx() const { return object->GetComponent<engine::ParticleSystem>()->IsPlaying(); }
};

using Type = game::OffScreenOptimizer::ElementType;

// One row per element type. `extra` is the separate object listed in ObjectToOptimise, which
// ExplosiveProps alone switches off.
struct OffScreenCase {
  Type type;
  bool mesh, collider, line, fx, extra;  // what is off while the object is out of view
};

class OffScreenParts : public OffScreen, public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(OffScreenParts, SwitchesItsKindsPartsOffOutOfViewAndBackInIt) {
  const OffScreenCase c = GetParam();
  Build(c.type);
  EXPECT_TRUE(events.empty());  // starts on, in view
  MoveTo(kAside);
  EXPECT_EQ(Mesh(), !c.mesh);
  EXPECT_EQ(Collider(), !c.collider);
  EXPECT_EQ(Line(), !c.line);
  EXPECT_EQ(Fx(), !c.fx);
  EXPECT_EQ(extra->ActiveSelf(), !c.extra);
  MoveTo(kBehind);  // still out: nothing more happens
  MoveTo(kInView);
  EXPECT_TRUE(Mesh());
  EXPECT_TRUE(Collider());
  EXPECT_TRUE(Line());
  EXPECT_TRUE(Fx());
  EXPECT_TRUE(extra->ActiveSelf());
  // Three moves give one pair of events, because going from the side to behind the camera is no
  // change. The Enemy row, which switches nothing off, must raise the same pair.
  EXPECT_EQ(events, (std::vector<std::string>{"off", "in"}));
}

// The flags follow the order of the struct: mesh, collider, line, particles, extra object.
INSTANTIATE_TEST_SUITE_P(Kinds, OffScreenParts,
                         ::testing::Values(OffScreenCase{Type::Props, true, true, false, false, false},
                                           OffScreenCase{Type::DestructableProps, true, true, false, false, false},
                                           OffScreenCase{Type::ExplosiveProps, true, true, false, false, true},
                                           OffScreenCase{Type::LineRenderer, false, false, true, false, false},
                                           OffScreenCase{Type::Sprite, true, false, false, false, false},
                                           OffScreenCase{Type::Fx, false, false, false, true, false},
                                           OffScreenCase{Type::Enemy, false, false, false, false, false}),
                         [](const auto& p) { return game::EnumName(p.param.type); });

TEST_F(OffScreen, TheViewIsWidenedByTheMarginsAndEndsBehindTheCamera) {
  Build(Type::Enemy);
  const auto& o = *optimizer;
  EXPECT_TRUE(o.IsInView({-0.19f, 0.5f, 1.0f}));
  EXPECT_FALSE(o.IsInView({-0.21f, 0.5f, 1.0f}));
  EXPECT_TRUE(o.IsInView({1.19f, 1.09f, 1.0f}));
  EXPECT_FALSE(o.IsInView({0.5f, 1.11f, 1.0f}));
  EXPECT_FALSE(o.IsInView({0.5f, -0.11f, 1.0f}));
  EXPECT_FALSE(o.IsInView({0.5f, 0.5f, -1.0f}));
  EXPECT_FALSE(o.IsInView({0.5f, 0.5f, 0.0f}));
}

TEST_F(OffScreen, AnElementStartingOutOfViewSwitchesOffOnItsFirstFrame) {
  scene.Load([&](engine::Scene& s) {
    s.CreateObject("Main Camera").AddComponent<engine::Camera>();
    object = &s.CreateObject("Prop");
    // Build() would place the object in view, so this test loads its own scene with the object
    // behind the camera from the start.
    object->transform().SetPosition(kBehind);
    object->AddComponent<engine::MeshRenderer>();
    optimizer = &object->AddComponent<game::OffScreenOptimizer>();
  });
  scene.Step();
  EXPECT_FALSE(optimizer->isOn);
  EXPECT_FALSE(object->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(OffScreen, APropHidesThePartsItsModelIsMadeOfAndShowsThemAgain) {
  std::vector<engine::MeshRenderer*> parts;
  scene.Load([&](engine::Scene& s) {
    s.CreateObject("Main Camera").AddComponent<engine::Camera>().SetPixelSize(1080, 1920);
    object = &s.CreateObject("Bush");
    object->transform().SetPosition(kInView);
    // The renderers sit on the children and the parent has none, so the optimizer has to look
    // below its own object to find them.
    for (const char* name : {"Leaves", "Berries"})
      parts.push_back(&s.CreateObject(name, &object->transform()).AddComponent<engine::MeshRenderer>());
    optimizer = &object->AddComponent<game::OffScreenOptimizer>();
    optimizer->type = Type::Props;
  });
  scene.Step();
  MoveTo(kAside);
  for (engine::MeshRenderer* part : parts) EXPECT_FALSE(part->enabled());
  MoveTo(kInView);
  for (engine::MeshRenderer* part : parts) EXPECT_TRUE(part->enabled());
}

// ------------------------------------------------------------------ warning sphere and trail

TEST(WarningSphere, FlickersEverFasterBetweenItsOpacitiesThenGoesAfterTheFuse) {
  gametest::Services services;
  engine::Scene scene;
  game::BeamParticleEffect* beam = nullptr;
  scene.Load([&](engine::Scene& s) {
    engine::GameObject& o = s.CreateObject("Warning");
    o.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere)
        .SetSharedMaterial(std::make_shared<engine::Material>("Warning"));
    beam = &o.AddComponent<game::BeamParticleEffect>();
    beam->duration = 4.0f;
    beam->explosionDelay = 0.5f;
  });
  engine::Ref<engine::GameObject> object = &beam->gameObject();
  scene.Step();
  // The component has its material by the end of the first frame; the checks on the colour below
  // depend on it.
  ASSERT_NE(beam->sphereMaterial, nullptr);

  // Turns of the swing (peaks and troughs) in the first and in the last second of the fuse.
  auto turns = [&](int frames) {
    int count = 0;
    // `a` and `b` hold the two previous samples. They start equal, so the first step can never
    // count as a turn.
    float a = beam->currentAlpha, b = a;
    for (int i = 0; i < frames; ++i) {
      scene.Step();
      const float c = beam->currentAlpha;
      EXPECT_GE(c, 0.2f - 1e-5f);
      EXPECT_LE(c, 0.35f + 1e-5f);
      EXPECT_FLOAT_EQ(beam->sphereMaterial->BaseColor().a, c);
      // A turn is a sample where two successive changes differ in sign: 0.30, 0.32, 0.31 gives
      // 0.02 × -0.01, which is negative.
      if ((b - a) * (c - b) < 0.0f) ++count;
      a = b;
      b = c;
    }
    return count;
  };
  // One second is counted and two are skipped. The last 55 steps then end at about 3.93 s, just
  // before the fuse of 4 s, so they stay within the flicker.
  const int early = turns(60);
  scene.Run(120);
  const int late = turns(55);
  EXPECT_LE(early, 1);
  EXPECT_GE(late, 3);
  EXPECT_FLOAT_EQ(beam->AlphaAt(0.0f), 0.275f);  // half-way at the start of the swing

  // Now at about 4.18 s, after the fuse but within the explosion delay of 0.5 s. The 0.55 s that
  // follow pass 4.5 s, when the object must be gone.
  scene.Run(15);  // past the fuse
  EXPECT_FALSE(beam->isFlickering);
  EXPECT_FALSE(beam->explosionTriggered);
  scene.RunFor(0.55);
  EXPECT_FALSE(object);
}

TEST(Trail, FliesInAnArcToTheCharacterWhereverItIsAndGoes) {
  gametest::Services services;
  engine::Scene scene;
  engine::GameObject* character = nullptr;
  game::FXController* trail = nullptr;
  scene.Load([&](engine::Scene& s) {
    character = &s.CreateObject("Player");
    character->transform().SetPosition({10.0f, 0.0f, 0.0f});
    engine::GameObject& fx = s.CreateObject("Trail");
    trail = &fx.AddComponent<game::FXController>();
    // The trail gets the object and not a position, which lets it follow a target that moves.
    trail->playerTransform = character;
  });
  engine::Ref<engine::GameObject> object = &trail->gameObject();
  float highest = 0.0f;
  glm::vec3 last{0.0f};
  // Ends when the trail destroys its object; the limit of 2 s stops the loop if that never
  // happens.
  while (object && scene.time().time < 2.0) {
    // The character moves 3 units per second along z. A trail aimed at its starting place would
    // miss it by about 3 units after the flight of one second, ten times the 0.3 allowed below.
    character->transform().SetPosition(character->transform().Position() + glm::vec3(0.0f, 0.0f, 3.0f * Time::kStep));
    // Read before the step, because the object may no longer exist after it.
    last = object->transform().Position();
    highest = std::max(highest, last.y);
    scene.Step();
  }
  EXPECT_FALSE(object);
  EXPECT_NEAR(scene.time().time, 1.0, 0.05);
  EXPECT_GT(highest, 0.5f);                                                 // an arc, not a line
  EXPECT_LT(glm::distance(last, character->transform().Position()), 0.3f);  // where the character went
  EXPECT_GT(character->transform().Position().z, 2.5f);
}

// ------------------------------------------------------------------ content

std::vector<std::string> Issues(const engine::content::ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

TEST(EffectsContent, TheShippedEffectsLoadWithTheirDefaults) {
  game::EffectsContent content;
  engine::content::ContentDiagnostics d;
  // Asserted, since the values below say nothing about the shipped content if loading failed; the
  // report is printed in that case.
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  EXPECT_EQ(content.manager.m_DefaultDeathEffects, Options::All);
  EXPECT_FLOAT_EQ(content.manager.defaultTimeScale, 0.3f);
  EXPECT_EQ(content.postEffects.size(), 2u);
  EXPECT_FLOAT_EQ(content.floatingText.riseHeight, 7.0f);
}

TEST(EffectsContent, BadValuesAreReportedWithTheirFieldAndKeptAtTheirDefaults) {
  engine::content::ContentDiagnostics d;
  const auto doc = engine::content::ContentDocument::Parse(R"({
    "VisualsEffectsManager": {"m_DefaultDeathEffects": ["Vignette", "Sparkles"], "defaultTimeScale": 1.5,
                              "defaultShakeVibrato": -1, "defaultLensDistortionIntensity": -0.5, "speed": 2},
    "postProcessing": ["LensDistortion", "Bloom", "LensDistortion"],
    "floatingText": {"fontSize": 0, "unitsPerMeter": 0, "size": [0, 10]}
  })",
                                                           "content/effects.json", d);
  game::EffectsContent content;
  // The document was given `d` when it was parsed, so the problems found here are reported there
  // although `d` is not passed again.
  content.Load(doc.Root());
  // The order belongs to the check and does not follow the text of the document: the unknown field
  // comes first although it is written last, and `size` comes before `unitsPerMeter`.
  EXPECT_EQ(Issues(d),
            (std::vector<std::string>{
                "content/effects.json: VisualsEffectsManager.speed: unknown field",
                "content/effects.json: VisualsEffectsManager.m_DefaultDeathEffects[1]: unknown effect \"Sparkles\" "
                "(expected All, None, Vignette, ChromaticAberration, LensDistortion, TimeSlowing or CameraShake)",
                "content/effects.json: VisualsEffectsManager.defaultTimeScale: must lie within [0, 1]",
                "content/effects.json: VisualsEffectsManager.defaultShakeVibrato: must not be negative",
                "content/effects.json: postProcessing[1]: unknown value \"Bloom\" (expected one of "
                "ChromaticAberration, LensDistortion)",
                "content/effects.json: postProcessing[2]: \"LensDistortion\" is listed twice",
                "content/effects.json: floatingText.fontSize: must be at least 1",
                "content/effects.json: floatingText.size: must be positive",
                "content/effects.json: floatingText.unitsPerMeter: must be greater than 0 (is 0)",
            }));
  // Lists are judged entry by entry: the unknown effect is dropped and the valid one beside it is
  // kept.
  EXPECT_EQ(content.manager.m_DefaultDeathEffects, Options::Vignette);
  EXPECT_FLOAT_EQ(content.manager.defaultTimeScale, 0.3f);
  EXPECT_FLOAT_EQ(content.manager.defaultLensDistortionIntensity, -0.5f);  // a pincushion bend is fine
  // The unknown entry and the repeated one are dropped, which leaves the first LensDistortion.
  EXPECT_EQ(content.postEffects, (std::vector<PostEffectKind>{PostEffectKind::LensDistortion}));
  EXPECT_EQ(content.floatingText.fontSize, 72);
}

}  // namespace
