// Palettes and times of day: a level's look over its palette over the scene's, and the scene
// dressed in the look of what is played.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/LookDirector.h"
#include "game/camera/SceneLook.h"
#include "game/level/LevelData.h"
#include "game/level/TrackLevelAsset.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

// Three layers are merged field by field, not block by block, so a single fog can draw its values
// from all of them.
TEST(SceneLook, ALevelsOwnFieldsLieOverItsPaletteOverTheScenesLook) {
  ContentDiagnostics d;
  const ContentDocument scene = ContentDocument::Parse(R"({
      "look": {"palette": "Noon", "rim": {"strength": 0.2}},
      "palettes": {"Noon": {"fog": {"color": "#FFFFFF", "start": 50, "end": 150}, "sky": {"zenith": "#0000FF"}},
                   "Dusk": {"fog": {"color": "#FF8000"}, "sun": {"intensity": 1.2}}}})",
                                                       "content/scene.json", d);
  game::LookLibrary library;
  // The library reads the root because it needs both the scene's own look and the named palettes
  // beside it.
  library.Load(scene.Root());
  const ContentDocument level =
      ContentDocument::Parse(R"({"look": {"palette": "Dusk", "fog": {"end": 90}}})", "content/levels/x.json", d);
  game::LevelLookSpec spec;
  // The spec reads only the level's "look" node. Its palette is just a name at this point, and the
  // library turns it into values in Resolve.
  spec.Load(level.Root()["look"]);
  // For the fog, Dusk gives the colour #FF8000 over Noon's white, the level gives the end of 90
  // over Noon's 150, and the start of 50 comes from Noon because nothing above sets it.
  const game::SceneLook look = library.Resolve(spec, d);
  // Both parses, both loads and the merge report into the same diagnostics, so this one check
  // covers them all.
  ASSERT_EQ(d.Count(), 0u) << d.Report();
  EXPECT_EQ(look.fogColor, glm::vec3(1.0f, 128.0f / 255.0f, 0.0f)) << "the palette's";
  EXPECT_EQ(look.fogEnd, 90.0f) << "the level's own";
  EXPECT_EQ(look.fogStart, 50.0f) << "the scene's palette, under both";
  EXPECT_EQ(look.skyZenith, glm::vec3(0, 0, 1));
  EXPECT_EQ(look.rimStrength, 0.2f);
  EXPECT_EQ(look.sunIntensity, 1.2f);
  // A level without a look wears the scene's.
  EXPECT_EQ(library.Resolve(game::LevelLookSpec{}, d).fogColor, glm::vec3(1.0f));
}

TEST(SceneLook, TheSceneWearsTheLookOfWhatIsPlayedAndNoLookLeaksIntoTheNext) {
  gametest::Services services;
  engine::Scene scene;
  game::SceneLook dusk, plain;
  dusk.fogColor = glm::vec3(1, 0.5f, 0);
  dusk.rimStrength = 0.4f;
  dusk.shadowStrength = 0.3f;
  dusk.sunEulerAngles = glm::vec3(20, 70, 0);
  dusk.sunIntensity = 1.3f;
  plain.skyZenith = glm::vec3(0, 0, 1);
  // The director's callback captures this variable by reference, so assigning another look to it
  // is all it takes to change what is played.
  const game::SceneLook* playing = &dusk;
  engine::Light* sun = nullptr;
  scene.Load([&](engine::Scene& s) {
    engine::GameObject& o = s.CreateObject("Sun");
    o.transform().SetEulerAngles({50, -30, 0});
    sun = &o.AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    auto& director = s.CreateObject("LookDirector").AddComponent<game::LookDirector>();
    director.sun = sun;
    director.current = [&playing] { return playing; };
  });
  scene.Step();
  // A separate object with untouched values to compare against. The scene's own settings, fetched
  // on the next line, already wear the dusk look by now.
  const engine::RenderSettings defaults(scene);
  engine::RenderSettings& settings = engine::RenderSettings::For(scene);
  EXPECT_EQ(settings.fogColor, dusk.fogColor);
  EXPECT_FLOAT_EQ(settings.rimStrength, 0.4f);
  EXPECT_FLOAT_EQ(settings.shadows.strength, 0.3f);
  EXPECT_FLOAT_EQ(sun->intensity, 1.3f);
  EXPECT_NEAR(sun->transform().EulerAngles().y, 70.0f, 1e-3f);

  playing = &plain;
  // The plain look sets only the sky's zenith. The other values checked below must therefore go
  // back to their base instead of keeping what dusk wrote.
  scene.Step();
  EXPECT_EQ(settings.skyZenith, plain.skyZenith);
  EXPECT_EQ(settings.fogColor, defaults.fogColor) << "the dusk's fog does not stay";
  EXPECT_FLOAT_EQ(settings.rimStrength, defaults.rimStrength);
  EXPECT_FLOAT_EQ(settings.shadows.strength, defaults.shadows.strength);
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f) << "nor its sun: back to the sun as the scene built it";
  // The sun was built with a yaw of -30 degrees, which reads back as 330.
  EXPECT_NEAR(sun->transform().EulerAngles().y, 330.0f, 1e-3f);
}

TEST(SceneLook, EveryLevelOfTheGameHasAPaletteOfItsOwn) {
  gametest::Services services;
  game::GameContent content;
  ContentDiagnostics d;
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  std::vector<std::pair<std::string, const game::SceneLook*>> looks;
  // Levels come from two lists, the track flow and the plain levels. Only pointers to their looks
  // are kept, so the content must stay loaded and unchanged while they are used.
  for (const auto& level : content.trackFlow.levels) looks.emplace_back(level->levelName, &level->look);
  for (const auto& level : content.levels) looks.emplace_back(level->levelName, &level->look);
  // The number of shipped levels is fixed here, so adding or removing one means changing this
  // number.
  ASSERT_EQ(looks.size(), 5u);
  // A set drops duplicates, so it ends up as large as the list only if all colours differ. Tuples
  // are used because glm vectors have no ordering for a set to sort by.
  std::set<std::tuple<float, float, float>> skies, fogs, suns;
  for (const auto& [name, look] : looks) {
    SCOPED_TRACE(name);
    // The fields of a look are optional, and this fatal check guards the dereferences below.
    ASSERT_TRUE(look->skyHorizon && look->fogColor && look->sunColor && look->sunEulerAngles && look->ambientSky);
    skies.insert({look->skyHorizon->r, look->skyHorizon->g, look->skyHorizon->b});
    fogs.insert({look->fogColor->r, look->fogColor->g, look->fogColor->b});
    suns.insert({look->sunColor->r, look->sunColor->g, look->sunColor->b});
    // The sun stands above the horizon, low enough to throw shadows one can see.
    EXPECT_GT(look->sunEulerAngles->x, 15.0f);
    EXPECT_LT(look->sunEulerAngles->x, 70.0f);
  }
  // Sky, fog and sun colours must each be unique on their own, so two levels that share just a fog
  // colour fail. The comparison is exact, and even a slight difference counts.
  EXPECT_EQ(skies.size(), looks.size());
  EXPECT_EQ(fogs.size(), looks.size());
  EXPECT_EQ(suns.size(), looks.size());
}

}  // namespace
