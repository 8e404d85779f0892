/*
 * Turns the authored pool document into rows, resolving each template name through the registry
 * and reporting mistakes on the field that holds them.
 */
#include "game/services/PoolTable.h"

#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

void PoolTable::Load(const engine::content::Field& root, const TemplateRegistry& templates) {
  rows.clear();
  if (root.Has("TypeLoad")) TypeLoad = root["TypeLoad"].Enum(EnumTraits<PoolManager::SceneType>::names, TypeLoad);
  for (const engine::content::Field& e : root["PoolItems"].Items(true)) {
    Row row;
    const std::optional<ePoolItem> kind = ReadKnownEnum<ePoolItem>(e["kind"]);
    row.kind = kind.value_or(ePoolItem::Item);
    bool duplicate = false;
    // An unreadable kind never counts as a duplicate: row.kind then holds just the fallback Item.
    for (const Row& r : rows) duplicate = duplicate || (kind && r.kind == *kind);
    if (duplicate) e["kind"].Error("kind \"" + EnumName(row.kind) + "\" has a pool already");
    row.templateName = e["Template"].String();
    row.definition.Template = templates.FindTemplate(row.templateName);
    if (e["Template"].IsString() && !row.definition.Template)
      e["Template"].Error("no object template named \"" + row.templateName + "\"");
    row.definition.Quantity = e["Quantity"].Int();
    e["Quantity"].AtLeast(0.0);
    // The row's other fields are checked even when its kind is unknown or repeated, but such a row
    // is not kept.
    if (kind && !duplicate) rows.push_back(std::move(row));
  }
}

}  // namespace game
