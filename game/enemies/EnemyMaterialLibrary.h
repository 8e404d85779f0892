#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
}

namespace engine::content {
class Field;
}

namespace game {

// The enemies' named materials (content/enemy_templates.json, "materials"): the catalogue's
// DefaultEnemyMaterial and the custom materials of colour definitions are found here by name.
// Enemies never draw with these directly: each model copies the one it uses.
class EnemyMaterialLibrary {
 public:
  // None for an unknown name.
  std::shared_ptr<const engine::Material> Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  void Add(std::string name, std::shared_ptr<engine::Material> material);

  // Reads a list of {"name", "color", "emission", "smoothness", "metallic", "transparent"}; every
  // name must be new.
  void Load(const engine::content::Field& list);

 private:
  std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials_;
};

}  // namespace game
