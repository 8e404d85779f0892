/*
 * Checks the scene settings from two sides: what a running game shows against what scene.json
 * says, and which messages bad JSON brings out. The first test starts the game on a temporary data
 * folder, steps it into the game scene and compares the live sun and render settings with a second
 * copy of the settings loaded from the same file. The second sends small JSON texts through Parse
 * and Load and compares the full list of issues collected in the ContentDiagnostics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/scene/GameApp.h"
#include "game/scene/GameSceneSettings.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

// Turns the issues into text in their reported order, so one EXPECT_EQ on the list fails for a
// missing, an extra or a reordered issue.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

TEST(GameSceneSettings, TheGameSceneIsLitByTheSunOfItsFirstLevelsPalette) {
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
  // Loading the file again here gives the expected values, so the test follows edits to scene.json
  // without numbers copied into it.
  game::GameSceneSettings expected;
  expected.Load(doc.Root());
  // The same d served Init above, so a count of 0 covers starting the game as well as this load.
  ASSERT_EQ(d.Count(), 0u) << d.Report();
  // Pine Valley, the first level, shows on the home screen in its palette.
  const auto palette = expected.looks.palettes.find("Meadow Noon");
  ASSERT_NE(palette, expected.looks.palettes.end());

  std::vector<engine::Light*> suns;
  for (engine::Light* light : engine::RenderSystem::For(app.scene()).Lights()) {
    // Disabled lights do not count. Exactly one must remain, and the ASSERT below ends the test
    // before suns[0] could be read from an empty list.
    if (light->type == engine::LightType::Directional && light->IsActiveAndEnabled()) suns.push_back(light);
  }
  ASSERT_EQ(suns.size(), 1u);
  EXPECT_GT(suns[0]->intensity, 0.0f);
  // The palette's fields are optional. The fallback of -1 cannot equal an intensity that is above
  // 0, so a palette without sunIntensity fails here instead of passing unnoticed.
  EXPECT_EQ(suns[0]->intensity, palette->second.sunIntensity.value_or(-1.0f));
  EXPECT_EQ(suns[0]->color, palette->second.sunColor.value_or(glm::vec4(-1.0f)));
  // It shines downward, as a sun does.
  EXPECT_LT(suns[0]->transform().Forward().y, -0.5f);
  const engine::RenderSettings& render = engine::RenderSettings::For(app.scene());
  EXPECT_EQ(render.fogColor, palette->second.fogColor.value_or(glm::vec3(-1.0f)));
  EXPECT_EQ(render.shadows.enabled, expected.shadows.enabled);
  EXPECT_EQ(render.outline.width, expected.outline.width);
}

TEST(GameSceneSettings, BadValuesAreNamedWithTheirField) {
  struct Case {
    const char* json;
    std::vector<std::string> issues;
  };
  // One bad field does not end the load. The shadows row has three faults (resolution 16 is under
  // 64, distance is 0, blur is unknown) and expects three issues. In these rows the unknown field
  // is reported before the bad or absent values beside it, and the expected lists depend on that
  // order.
  const Case cases[] = {
      {R"({"sun": {"eulerAngles": [50, -30, 0], "color": "#FFFFFF", "intensity": -1}})",
       {"content/scene.json: sun.intensity: must be at least 0 (is -1)"}},
      {R"({"sun": {"eulerAngles": [50, -30], "color": "#FFFFFF", "intensity": 1}})",
       {"content/scene.json: sun.eulerAngles: expected [x, y, z]"}},
      {R"({"sun": {"eulerAngles": [50, -30, 0], "color": "yellow", "intensity": 1}})",
       {"content/scene.json: sun.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"yellow\""}},
      {R"({"sun": {"eulerAngles": [50, -30, 0], "color": "#FFFFFF", "intensity": "bright"}})",
       {"content/scene.json: sun.intensity: expected a number, found a string"}},
      {R"({"sunshine": {}})",
       {"content/scene.json: sunshine: unknown field (not read)",
        "content/scene.json: sun: expected an object with eulerAngles, color and intensity"}},
      {R"({"sun": {"eulerAngles": [50, 0, 0], "color": "#FFFFFF", "intensity": 1}, "shadows": {"resolution": 16, "distance": 0, "blur": 2}})",
       {"content/scene.json: shadows.blur: unknown field (not read)",
        "content/scene.json: shadows.resolution: must lie within [64, 8192] texels",
        "content/scene.json: shadows.distance: must be greater than 0 (is 0)"}},
      {R"({"sun": {"eulerAngles": [50, 0, 0], "color": "#FFFFFF", "intensity": 1}, "palettes": {"Dusk": {"fog": {"start": 80, "end": 20}, "shadowStrength": 2}}})",
       {"content/scene.json: palettes.Dusk.fog.end: must be beyond the start",
        "content/scene.json: palettes.Dusk.shadowStrength: must lie within [0, 1]"}},
      {R"({"sun": {"eulerAngles": [50, 0, 0], "color": "#FFFFFF", "intensity": 1}, "palettes": {"Dusk": {}}, "look": {"palette": "Dawn", "moon": 1}})",
       {"content/scene.json: look.moon: unknown field (not read)",
        "content/scene.json: look.palette: no palette named \"Dawn\" in content/scene.json (palettes: Dusk)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Fresh diagnostics for each row, or the issues of earlier rows would pile up in the
    // comparison.
    ContentDiagnostics d;
    const ContentDocument doc = ContentDocument::Parse(c.json, "content/scene.json", d);
    game::GameSceneSettings settings;
    settings.Load(doc.Root());
    EXPECT_EQ(Issues(d), c.issues);
  }
}

}  // namespace
