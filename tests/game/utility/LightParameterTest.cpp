/*
 * Drives a light's colour, intensity and range through lists of values and checks the pair being
 * faded between, A to B, as scene time advances. Each test sets the parameters before the first
 * step, because that step picks the first pair or reports lists that are too short. After that,
 * only stepping the scene moves the fades on. The services object captures the log, which the
 * tests compare with the exact messages or expect to be empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "game/utility/LightParameter.h"
#include "tests/game/GameTestSupport.h"

using engine::Light;
using game::LightParameter;

namespace {

const glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// Plain pointers into the scene that the lamp was made in; the struct frees nothing and must not
// be used after that scene is gone.
struct Lamp {
  engine::GameObject* object;
  Light* light;
  LightParameter* params;
};

Lamp MakeLamp(engine::Scene& scene, const char* name = "Lamp") {
  engine::GameObject& o = scene.CreateObject(name);
  Light& light = o.AddComponent<Light>();
  LightParameter& p = o.AddComponent<LightParameter>();
  return {&o, &light, &p};
}

}  // namespace

TEST(LightParameter, SelectedFirstWithOneColourAlternatesWithItsOwnColour) {
  gametest::Services services;
  engine::Scene scene;
  Lamp lamp = MakeLamp(scene);
  lamp.light->color = kWhite;
  lamp.params->selectedIsFirst = true;
  lamp.params->modifyColor = true;
  lamp.params->colors = {kRed};
  lamp.params->timeColor = 0.5f;
  scene.Step();  // starts: white is put in front; the first pair is white → red
  ASSERT_EQ(lamp.params->colors.size(), 2u);
  EXPECT_EQ(lamp.params->colorA, kWhite);
  EXPECT_EQ(lamp.params->colorB, kRed);
  EXPECT_EQ(lamp.light->color, kWhite);  // the count is still full: all A
  // 0.25 s of a 0.5 s fade takes green from 1 to 0.5. One frame changes it by about 0.033, so the
  // tolerance of 0.05 forgives one frame of offset but not two.
  scene.RunFor(0.25);
  EXPECT_NEAR(lamp.light->color.g, 0.5f, 0.05f);  // halfway from white to red
  // 0.55 s in total, just past the first fade of 0.5 s.
  scene.RunFor(0.3);
  // Past the time: the next pair is red → white.
  EXPECT_EQ(lamp.params->colorA, kRed);
  EXPECT_EQ(lamp.params->colorB, kWhite);
  // 1.1 s in total, past the second fade, so the pair is white to red again.
  scene.RunFor(0.55);
  EXPECT_EQ(lamp.params->colorA, kWhite);
  // One listed colour is enough here, since the light's own colour makes the second entry.
  EXPECT_TRUE(services.log.Messages().empty());
}

TEST(LightParameter, CyclesIntensityAndRangeThroughTheirListsWrappingAround) {
  gametest::Services services;
  engine::Scene scene;
  Lamp lamp = MakeLamp(scene);
  lamp.params->modifyIntensity = true;
  lamp.params->intensities = {1, 2, 3};
  // A fade of 0.1 s lasts about six frames, so the 40 frames below leave room for more than the
  // four pairs checked.
  lamp.params->timeIntensity = 0.1f;
  lamp.params->modifyRange = true;
  lamp.params->ranges = {5, 10};
  lamp.params->timeRange = 1.0f;
  scene.Step();
  EXPECT_FLOAT_EQ(lamp.params->intensityA, 1);
  EXPECT_FLOAT_EQ(lamp.params->intensityB, 2);
  std::vector<std::pair<float, float>> pairs;
  for (int i = 0; i < 40; ++i) {
    scene.Step();
    const std::pair<float, float> p{lamp.params->intensityA, lamp.params->intensityB};
    // Only changes are recorded, so the test does not depend on the exact frame of a switch. The
    // third pair, 3 to 1, is the wrap from the end of the list to its start.
    if (pairs.empty() || pairs.back() != p) pairs.push_back(p);
  }
  ASSERT_GE(pairs.size(), 4u);
  EXPECT_EQ(pairs[1], (std::pair<float, float>{2, 3}));
  EXPECT_EQ(pairs[2], (std::pair<float, float>{3, 1}));
  EXPECT_EQ(pairs[3], (std::pair<float, float>{1, 2}));
  // The range fade lasts 1 s and is still on its way from 5 to 10, so only its bounds are checked.
  EXPECT_GE(lamp.light->range, 5.0f);
  EXPECT_LE(lamp.light->range, 10.0f);
}

TEST(LightParameter, ListsTooShortAreReportedWithTheExactMessages) {
  gametest::Services services;
  engine::Scene scene;
  Lamp one = MakeLamp(scene, "Torch");
  one.params->modifyColor = true;
  one.params->colors = {kRed};
  one.params->modifyIntensity = true;
  one.params->modifyRange = true;
  one.params->ranges = {3};
  // All of this lamp's lists are empty, but selectedIsFirst adds the light's own value. That makes
  // one entry, hence "Une seule" where Torch's empty intensity list gives "Aucune".
  Lamp first = MakeLamp(scene, "Candle");
  first.params->selectedIsFirst = true;
  first.params->modifyColor = true;
  first.params->modifyIntensity = true;
  first.params->modifyRange = true;
  scene.Step();
  EXPECT_EQ(services.log.Messages(), (std::vector<std::string>{
                                         "Lampe (Torch) : Une seule couleur est sélectionnée",
                                         "Lampe (Torch) : Aucune intensité sélectionnée",
                                         "Lampe (Torch) : Une seule range est sélectionnée",
                                         "Lampe (Candle) : Une seule couleur est sélectionnée",
                                         "Lampe (Candle) : Une seule intensité est sélectionnée",
                                         "Lampe (Candle) : Une seule range est sélectionnée",
                                     }));
  // A list that is too short switches its own modification off, so the colour stays unchanged in
  // the frames that follow.
  EXPECT_FALSE(one.params->modifyColor);
  EXPECT_FALSE(first.params->modifyRange);
  const glm::vec4 before = one.light->color;
  scene.Run(10);
  EXPECT_EQ(one.light->color, before);
}

TEST(LightParameter, WithTwoEntriesItStartsOnTheFirst) {
  gametest::Services services;
  engine::Scene scene;
  Lamp lamp = MakeLamp(scene);
  lamp.light->color = kWhite;
  lamp.params->modifyColor = true;
  lamp.params->colors = {kRed, kBlue};
  lamp.params->timeColor = 0.0f;  // no fade: straight to the second entry
  scene.Step();  // starts on red → blue and, in the same frame, shows blue and moves on
  EXPECT_EQ(lamp.light->color, kBlue);
  EXPECT_EQ(lamp.params->colorA, kBlue);
  EXPECT_EQ(lamp.params->colorB, kRed);
  scene.Step();
  EXPECT_EQ(lamp.light->color, kRed);
  // With a time of 0, elapsed over duration could become 0 / 0, and a NaN would spread into the
  // colour.
  EXPECT_FALSE(std::isnan(lamp.light->color.r));
}
