/*
 * Reads the returning players and the run time limit from a JSON file, checks the names they use
 * against the loaded content, and picks the player for a level. Load comes first and replaces the
 * list, and Check can then report names the content lacks. For relies on the rising order of
 * levels that Load enforces by dropping entries out of order.
 */
#include "game/scene/BalanceProfiles.h"

#include <algorithm>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/scene/GameContent.h"

namespace game {

namespace {
const std::string kDisplayName = std::string("content/") + BalanceProfiles::kFile;
}  // namespace

bool BalanceProfiles::Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  // The diagnostics may already hold issues from earlier loads, so success means that the count
  // has not grown by the return.
  const std::size_t before = diagnostics.Issues().size();
  engine::content::ContentDocument doc =
      engine::content::ContentDocument::Load((contentDir / kFile).string(), diagnostics, kDisplayName);
  const engine::content::Field root = doc.Root();
  const engine::content::Field limit = root["maxSecondsPerRun"];
  const double seconds = limit.Double(maxSecondsPerRun);
  // A limit that isn't positive is dropped, and the value held before stays.
  if (limit.Positive()) maxSecondsPerRun = seconds;
  players.clear();
  int last = 0;
  for (const engine::content::Field& e : root["returningPlayer"].Items(true)) {
    ReturningPlayer p;
    const engine::content::Field from = e["fromLevel"];
    p.fromLevel = from.Int(1);
    // With levels 1, 4, 4, 6 the second 4 is skipped because 4 > 4 fails. `last` stays 4, so 6 is
    // still accepted. Starting `last` at 0 makes 1 the lowest level allowed.
    if (!from.Require(p.fromLevel > last, "expected a level after the previous entry's, from 1")) continue;
    last = p.fromLevel;
    const engine::content::Field coins = e["coins"];
    if (coins.Exists()) {
      p.coins = coins.Float(0.0f);
      coins.AtLeast(0.0);
    }
    if (e["talents"].Exists()) p.talents = e["talents"].Strings();
    if (e["weapons"].Exists()) p.weapons = e["weapons"].Strings();
    p.weapon = e.String("weapon", "");
    players.push_back(std::move(p));
  }
  return diagnostics.Issues().size() == before;
}

bool BalanceProfiles::Check(const GameContent& content, engine::content::ContentDiagnostics& diagnostics) const {
  // A miss doesn't end the search, so one pass reports the unknown names of all players.
  bool ok = true;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const ReturningPlayer& p = players[i];
    const std::string at = "returningPlayer[" + std::to_string(i) + "]";
    for (const std::string& talent : p.talents) {
      const auto& all = content.talents.allPerks;
      if (std::none_of(all.begin(), all.end(), [&](const auto& t) { return t.name == talent; })) {
        diagnostics.Error(kDisplayName, at + ".talents", "no talent named \"" + talent + "\"");
        ok = false;
      }
    }
    // The chosen weapon is checked along with the unlocked ones, on a copy so that the profile
    // stays as loaded. An empty choice means the saved default and has no name to look up.
    std::vector<std::string> weapons = p.weapons;
    if (!p.weapon.empty()) weapons.push_back(p.weapon);
    for (const std::string& weapon : weapons) {
      if (std::none_of(content.weapons.begin(), content.weapons.end(),
                       [&](const auto& w) { return w->weaponData.weaponName == weapon; })) {
        diagnostics.Error(kDisplayName, at, "no weapon named \"" + weapon + "\"");
        ok = false;
      }
    }
  }
  return ok;
}

const ReturningPlayer& BalanceProfiles::For(int level) const {
  // Static, because a reference to it is returned and must outlive the call.
  static const ReturningPlayer kBare;
  const ReturningPlayer* found = &kBare;
  for (const ReturningPlayer& p : players) {
    // The last match wins: with entries from 1 and 4, level 3 gets the first and level 7 the
    // second.
    if (p.fromLevel <= level) found = &p;
  }
  return *found;
}

}  // namespace game
