/*
 * Checks the sun settings from both ends. One test boots the game and compares the directional
 * light in its scene with the values read afresh from scene.json; the other feeds small broken
 * documents to the same loader and checks the reported problems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "game/scene/GameApp.h"
#include "game/scene/GameSceneSettings.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

// Gives the problems as text, so that one comparison covers their wording, number and order.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

TEST(GameSceneSettings, TheGameSceneIsLitByTheSunOfItsContent) {
  gametest::TempFolder temp;
  game::GameApp app;
  ContentDiagnostics d;
  game::GameOptions options;
  options.dataDir = temp.path();
  ASSERT_TRUE(app.Init(options, d)) << d.Report();
  while (!app.InGameScene()) app.Step();
  app.Step();

  const ContentDocument doc =
      ContentDocument::Load((game::DefaultContentDir() / "scene.json").string(), d, "content/scene.json");
  game::GameSceneSettings expected;
  expected.Load(doc.Root());
  // Init reported into the same d, so a count of 0 covers the game's own loading as well as this
  // second read.
  ASSERT_EQ(d.Count(), 0u) << d.Report();

  std::vector<engine::Light*> suns;
  for (engine::Light* light : engine::RenderSystem::For(app.scene()).Lights()) {
    // Lamps of other types and switched-off lights are allowed; only a second active directional
    // light would break the count below.
    if (light->type == engine::LightType::Directional && light->IsActiveAndEnabled()) suns.push_back(light);
  }
  ASSERT_EQ(suns.size(), 1u);
  EXPECT_GT(suns[0]->intensity, 0.0f);
  // Exact equality of floats is fine here, since both sides come from the same JSON number through
  // the same loader.
  EXPECT_EQ(suns[0]->intensity, expected.sun.intensity);
  EXPECT_EQ(suns[0]->color, expected.sun.color);
  // It shines downward, as a sun does.
  EXPECT_LT(suns[0]->transform().Forward().y, -0.5f);
}

TEST(GameSceneSettings, BadValuesAreNamedWithTheirField) {
  struct Case {
    const char* json;
    std::vector<std::string> issues;
  };
  // Each case breaks one thing: a negative intensity, two angles instead of three, a colour name,
  // a string for a number, and no sun object at all.
  const Case cases[] = {
      {R"({"sun": {"eulerAngles": [50, -30, 0], "color": "#FFFFFF", "intensity": -1}})",
       {"content/scene.json: sun.intensity: must be at least 0 (is -1)"}},
      {R"({"sun": {"eulerAngles": [50, -30], "color": "#FFFFFF", "intensity": 1}})",
       {"content/scene.json: sun.eulerAngles: expected [x, y, z]"}},
      {R"({"sun": {"eulerAngles": [50, -30, 0], "color": "yellow", "intensity": 1}})",
       {"content/scene.json: sun.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"yellow\""}},
      {R"({"sun": {"eulerAngles": [50, -30, 0], "color": "#FFFFFF", "intensity": "bright"}})",
       {"content/scene.json: sun.intensity: expected a number, found a string"}},
      {R"({"sunshine": {}})", {"content/scene.json: sun: expected an object with eulerAngles, color and intensity"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Fresh for each case, otherwise the problems of earlier cases would pile up in the
    // comparison.
    ContentDiagnostics d;
    const ContentDocument doc = ContentDocument::Parse(c.json, "content/scene.json", d);
    game::GameSceneSettings settings;
    settings.Load(doc.Root());
    EXPECT_EQ(Issues(d), c.issues);
  }
}

}  // namespace
