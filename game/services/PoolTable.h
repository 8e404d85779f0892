#pragma once

#include <string>
#include <vector>

#include "game/services/PoolManager.h"

namespace engine::content {
class Field;
}

namespace game {

class TemplateRegistry;

// The pool table as authored (content/pools.json): per kind, the template by name and how many
// objects are made ahead; and whether the pool manager survives scene loads.
struct PoolTable {
  struct Row {
    ePoolItem kind = ePoolItem::Item;
    std::string templateName;
    PoolDefinition definition;
  };
  std::vector<Row> rows;
  PoolManager::SceneType TypeLoad = PoolManager::SceneType::OnceLoad;

  // Kinds are listed once; templates are registered; quantities are 0 or more.
  void Load(const engine::content::Field& root, const TemplateRegistry& templates);
};

}  // namespace game
