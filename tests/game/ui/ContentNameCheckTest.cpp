/*
 * Checks that names written in content files are matched against the names that exist, and that
 * each mismatch is reported with its file and field path. The first tests write tiny JSON files
 * into a temporary folder and run the name check or the sprite catalogue on them directly. The
 * last one copies the shipped content, breaks it in three places and runs the whole validation.
 * Results travel through a ContentDiagnostics object, which is compared as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameApp.h"
#include "game/ui/ContentNameCheck.h"
#include "game/ui/SpriteCatalogue.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Parent folders are made first, because an output stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is on disk when this returns.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::vector<std::string> Lines(const engine::content::ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& issue : d.Issues()) out.push_back(issue.ToString());
  return out;
}

TEST(ContentNameCheck, EveryUnknownNameIsReportedAtItsFieldWhateverItsDepth) {
  gametest::TempFolder temp;
  // Only field names count: B's text has the value "sprite", which must not be taken for a sprite
  // field. Coin and PauseMenu are known names and give no report.
  Write(temp.path() / "ui" / "a.json",
        R"({"layout": {"name": "A", "image": {"sprite": "Coin"},
            "children": [{"name": "B", "image": {"sprite": "NoSuchIcon"}, "text": {"text": "sprite"}},
                         {"name": "C", "hudButton": {"m_ScreenToShow": "PauseMenu", "m_HudToShow": "Radar"}}]}})");
  // An empty sprite name is not reported, and "icon" belongs to no rule for the ui folder, so
  // m_ScreenToHide is the one issue of this file.
  Write(temp.path() / "ui" / "b.json", R"({"sprite": "", "icon": "NotChecked", "m_ScreenToHide": "Shop"})");
  Write(temp.path() / "resources.json", R"({"Ressources": [{"name": "Coins", "icon": "icon_coin"}]})");
  game::ContentNameCheck check;
  // Each rule joins a file pattern, a kind of name and the fields that hold it. The last rule
  // matches no file, and the expected list has nothing for it.
  check.rules = {{"ui/*.json", game::ContentNameCheck::Kind::Sprite, {"sprite"}},
                 {"ui/*.json", game::ContentNameCheck::Kind::Screen, {"m_ScreenToShow", "m_ScreenToHide"}},
                 {"ui/*.json", game::ContentNameCheck::Kind::HudPanel, {"m_HudToShow"}},
                 {"resources.json", game::ContentNameCheck::Kind::Sprite, {"icon"}},
                 {"missing.json", game::ContentNameCheck::Kind::Sprite, {"icon"}}};
  // The known names are indexed by kind: 0 for sprites, 1 for screens, 2 for panels of the head-up
  // display.
  check.names[0] = {"Coin"};
  check.names[1] = {"PauseMenu"};
  check.names[2] = {"Resources"};
  engine::content::ContentDiagnostics d;
  check.Check(temp.path(), d);
  const std::vector<std::string> expected{
      "content/ui/a.json: layout.children[0].image.sprite: no sprite named \"NoSuchIcon\" is drawn (the interface's "
      "sprites are listed in content/ui/sprites/)",
      "content/ui/a.json: layout.children[1].hudButton.m_HudToShow: no panel of the head-up display is \"Radar\" "
      "(see the hud fields of content/ui/)",
      "content/ui/b.json: m_ScreenToHide: no screen carries the identity \"Shop\" (see the screen files of "
      "content/ui/ui.json)",
      "content/resources.json: Ressources[0].icon: no sprite named \"icon_coin\" is drawn (the interface's sprites are "
      "listed in content/ui/sprites/)"};
  std::vector<std::string> got = Lines(d);
  // Sorting both sides frees the test from the order in which rules and files are visited, while a
  // missing, extra or doubled report still shows.
  std::sort(got.begin(), got.end());
  std::vector<std::string> want = expected;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST(SpriteCatalogue, FamiliesAreReadFromTheirFilesAndANameListedTwiceIsReported) {
  gametest::TempFolder temp;
  Write(temp.path() / "ui" / "sprites" / "base.json", R"({"family": "Base", "sprites": ["Coin", "Gem"]})");
  Write(temp.path() / "ui" / "sprites" / "perks.json", R"({"family": "Perks", "sprites": ["PerkFire", "Coin"]})");
  game::SpriteCatalogue catalogue;
  engine::content::ContentDiagnostics d;
  // A repeated name makes Load return false, yet the names of both files remain usable and Coin
  // stays with the file that listed it first.
  EXPECT_FALSE(catalogue.Load(temp.path(), d));
  EXPECT_TRUE(catalogue.Has("PerkFire"));
  EXPECT_TRUE(catalogue.Has("Gem"));
  EXPECT_EQ(catalogue.FileOf("Coin"), "content/ui/sprites/base.json");
  EXPECT_EQ(Lines(d), std::vector<std::string>{"content/ui/sprites/perks.json: sprites[1]: sprite \"Coin\" is listed "
                                               "already in content/ui/sprites/base.json"});

  gametest::TempFolder empty;
  engine::content::ContentDiagnostics none;
  // The catalogue used above is loaded again from a folder without sprites; that fails with a
  // single issue naming the place.
  EXPECT_FALSE(catalogue.Load(empty.path(), none));
  ASSERT_EQ(none.Count(), 1u);
  EXPECT_NE(Lines(none)[0].find("content/ui/sprites"), std::string::npos);
}

// The shipped content, with one sprite, one screen and one level list wrong: validation names
// each with its place.
TEST(ContentNameCheck, ValidationOfTheGamesContentNamesWhatNothingDraws) {
  gametest::TempFolder temp;
  fs::copy(game::DefaultContentDir(), temp.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  engine::content::ContentDiagnostics sound;
  // The untouched copy has to pass first, so that the failures further down can only come from the
  // edits.
  ASSERT_TRUE(game::ValidateContent(temp.path(), sound)) << sound.Report();

  auto edit = [&](const char* file, const std::function<void(nlohmann::json&)>& change) {
    const fs::path path = temp.path() / file;
    // The input stream is a temporary that is closed before the same path is opened, and emptied,
    // for writing.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(path));
    change(doc);
    std::ofstream(path) << doc.dump(2);
  };
  // The index is tied to the order of children in the shipped file and comes back in the expected
  // message, so reordering that layout means changing both.
  edit("ui/game.json", [](nlohmann::json& j) { j["layout"]["children"][3]["image"]["sprite"] = "Banner"; });
  // The pause button's overlay is no longer among the screens.
  edit("ui/ui.json", [](nlohmann::json& j) {
    for (auto& canvas : j["canvases"]) {
      if (canvas["name"] == "OverlayCanvas") canvas["screens"] = nlohmann::json::array();
    }
  });
  edit("ui/home.json", [](nlohmann::json& j) {
    for (auto& child : j["layout"]["children"]) {
      // Index 2 is the third entry; removing it leaves 2 levels against 3 tracks. The erase throws
      // if the list is shorter than that.
      if (child.contains("levelCarousel")) child["levelCarousel"]["levels"].erase(2);
    }
  });
  engine::content::ContentDiagnostics d;
  EXPECT_FALSE(game::ValidateContent(temp.path(), d));
  const std::string report = d.Report();
  EXPECT_NE(report.find("content/ui/game.json: layout.children[3].image.sprite: no sprite named \"Banner\""),
            std::string::npos)
      << report;
  // This field was not edited: it is reported because the screen it names was taken off the
  // overlay canvas.
  EXPECT_NE(report.find("content/ui/game.json: layout.children[5].hudButton.m_ScreenToShow: no screen carries the "
                        "identity \"PauseMenu\""),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("levelCarousel.levels: lists 2 levels, but there are 3 track levels"), std::string::npos)
      << report;
}

}  // namespace
