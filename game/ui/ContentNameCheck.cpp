/*
 * Walks the game's content JSON and reports each string under a listed key that names nothing in
 * the known sets. A rule pairs a file pattern with a kind and its keys: Check expands the pattern,
 * loads each file found and hands its root to CheckValue, which descends through objects and
 * arrays. The caller fills rules, names and vocabulary beforehand; the check itself changes none
 * of them.
 */
#include "game/ui/ContentNameCheck.h"

#include <algorithm>
#include <system_error>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"

namespace game {

namespace {

using engine::content::Field;

const char* What(ContentNameCheck::Kind kind) {
  switch (kind) {
    case ContentNameCheck::Kind::Sprite:
      return "no sprite named \"%\" is drawn (the interface's sprites are listed in content/ui/sprites/)";
    case ContentNameCheck::Kind::Screen:
      return "no screen carries the identity \"%\" (see the screen files of content/ui/ui.json)";
    case ContentNameCheck::Kind::HudPanel:
      return "no panel of the head-up display is \"%\" (see the hud fields of content/ui/)";
  }
  return "";
}

// Puts the name where the kind's text has its '%'. Each text must contain one, because the result
// of find goes straight to replace, which throws on npos.
std::string Message(ContentNameCheck::Kind kind, const std::string& name) {
  std::string text = What(kind);
  text.replace(text.find('%'), 1, name);
  return text;
}

// The files a rule covers, as paths on disk and as messages name them.
std::vector<std::pair<std::filesystem::path, std::string>> FilesOf(const std::filesystem::path& contentDir,
                                                                   const std::string& pattern) {
  std::vector<std::pair<std::filesystem::path, std::string>> out;
  const std::string wildcard = "/*.json";
  if (pattern.size() > wildcard.size() && pattern.ends_with(wildcard)) {
    const std::string folder = pattern.substr(0, pattern.size() - wildcard.size());
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / folder, error)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") {
        out.emplace_back(entry.path(), "content/" + folder + "/" + entry.path().filename().string());
      }
    }
    // Directory order is unspecified, so sorting keeps the order of the reports stable.
    std::sort(out.begin(), out.end());
  } else {
    out.emplace_back(contentDir / pattern, "content/" + pattern);
  }
  return out;
}

}  // namespace

std::vector<ContentNameCheck::Rule> ContentNameCheck::GameRules() {
  using K = Kind;
  return {
      {"ui/*.json",
       K::Sprite,
       {"sprite", "onSprite", "offSprite", "_menuIconSprite", "indicatorOn", "indicatorOff", "picture",
        "disabledSprite", "activeSprite", "bossSprite", "bossFaceSprite", "progressSprite"}},
      {"ui/*.json", K::Screen, {"m_ScreenToShow", "m_ScreenToHide"}},
      {"ui/*.json", K::HudPanel, {"m_HudToShow", "m_HudToHide"}},
      {"resources.json", K::Sprite, {"icon", "AddBtn"}},
      {"enemy_templates.json", K::Sprite, {"detectedSprite", "targetedSprite"}},
      {"player_scene.json", K::Sprite, {"rangeSprite"}},
      {"effects.json", K::Sprite, {"sprite"}},
      {"rooms.json", K::Sprite, {"roomIcon"}},
      {"weapons.json", K::Sprite, {"weaponIcon"}},
      {"talents.json", K::Sprite, {"icon", "Common", "Fine", "Rare", "Epic", "Legendary"}},
  };
}

void ContentNameCheck::CheckValue(const Field& field, const Rule& rule) const {
  if (field.IsObject()) {
    for (const auto& [key, value] : field.Members()) {
      const bool named = std::find(rule.keys.begin(), rule.keys.end(), key) != rule.keys.end();
      if (named && value.IsString()) {
        const std::string name = value.String();
        const auto kind = static_cast<std::size_t>(rule.kind);
        const auto& known = names[kind];
        // An empty vocabulary means the kind has no fixed list, so every name is possible.
        const bool possible = vocabulary[kind].empty() || vocabulary[kind].count(name) > 0;
        // Empty strings count as "no name given" and pass.
        if (!name.empty() && possible && known.find(name) == known.end()) value.Error(Message(rule.kind, name));
        continue;
      }
      // A listed key holding an object or array is descended into like any other; a bare string
      // inside an array has no key and is not compared.
      CheckValue(value, rule);
    }
  } else if (field.IsArray()) {
    for (const Field& item : field.Items()) CheckValue(item, rule);
  }
}

void ContentNameCheck::Check(const std::filesystem::path& contentDir,
                             engine::content::ContentDiagnostics& diagnostics) const {
  for (const Rule& rule : rules) {
    for (const auto& [path, display] : FilesOf(contentDir, rule.files)) {
      // A file that is missing or broken has been reported by its own loader already.
      if (!std::filesystem::exists(path)) continue;
      // Load messages go to this throwaway collector, while the root field below reports to the
      // caller's diagnostics.
      engine::content::ContentDiagnostics quiet;
      const auto doc = engine::content::ContentDocument::Load(path.string(), quiet, display);
      if (!doc.Loaded()) continue;
      const Field root(&doc.Json(), "", &display, &diagnostics);
      CheckValue(root, rule);
    }
  }
}

}  // namespace game
