/*
 * Reads prop kinds from a content field into a list and looks them up by name. An entry that fails
 * a check is reported on its own field and left out, so the entries after it still load.
 */
#include "game/level/PropCatalogue.h"

#include "engine/content/Field.h"

namespace game {

const PropKind* PropCatalogue::Find(std::string_view name) const {
  for (const PropKind& kind : kinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::string PropCatalogue::Names() const {
  std::string out;
  for (const PropKind& kind : kinds) {
    if (!out.empty()) out += ", ";
    out += kind.name;
  }
  return out;
}

void PropCatalogue::Load(const engine::content::Field& root) {
  kinds.clear();
  const engine::content::Field list = root["kinds"];
  for (const engine::content::Field& item : list.Items(true)) {
    if (!item.IsObject()) {
      item.Error("expected a prop kind object");
      continue;
    }
    PropKind kind;
    kind.name = item["name"].String();
    if (kind.name.empty()) {
      if (item["name"].IsString()) item["name"].Error("must not be empty");
      continue;
    }
    // Searches the kinds read so far, so of two entries with the same name the first stays and the
    // later one is dropped.
    if (Find(kind.name)) {
      item["name"].Error("\"" + kind.name + "\" is already a prop kind");
      continue;
    }
    kind.parts = ModelPart::LoadList(item["parts"], true);
    kind.footprint = item.Float("footprint", kind.footprint);
    // A footprint given below 0 goes back to 1; 0 itself is kept.
    if (item.Has("footprint") && !item["footprint"].AtLeast(0.0)) kind.footprint = 1.0f;
    kind.offScreen = item.Bool("offScreen", kind.offScreen);
    kinds.push_back(std::move(kind));
  }
  if (list.IsArray() && list.Size() == 0) list.Error("needs at least one prop kind");
}

}  // namespace game
