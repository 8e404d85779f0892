#pragma once

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "game/core/EnumNames.h"
#include "game/enemies/EnemyColorType.h"

namespace game {

// Which texture a colour definition uses.
enum class EnemyTextureType : std::int32_t {
  BaseTexture = 0,  // the entry's BaseTexture
  Custom = 1,       // the definition's own texture
};

template <>
struct EnumTraits<EnemyTextureType> {
  static constexpr std::array<std::string_view, 2> names{"BaseTexture", "Custom"};
};

// Which material a colour definition copies.
enum class EnemyMaterialType : std::int32_t {
  BaseMaterial = 0,  // the catalogue's DefaultEnemyMaterial
  Custom = 1,        // the definition's customMaterial
};

template <>
struct EnumTraits<EnemyMaterialType> {
  static constexpr std::array<std::string_view, 2> names{"BaseMaterial", "Custom"};
};

// One colour of a catalogue entry. Textures, materials and sprites are named; empty is none.
struct EnemyDefinition {
  EnemyColorType ColorType = EnemyColorType::Type1;
  EnemyTextureType TextureType = EnemyTextureType::BaseTexture;
  EnemyMaterialType MaterialType = EnemyMaterialType::BaseMaterial;
  std::string texture;         // used with the Custom texture type
  std::string customMaterial;  // used with the Custom material type
  glm::vec4 enemyColor{1.0f};  // the material's base colour
  std::string enemySprite;     // the picture of this colour of the enemy for the interface
};

}  // namespace game
