/*
 * Provides the colour and gradient helpers that recipes share and gathers the recipes of all
 * families into one list.
 */
#include "frontend/ui/SpriteRecipes.h"

#include <algorithm>

namespace frontend {

glm::vec4 Rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// p.y counts from the canvas top, not the shape's: with height 120, y = 60 is halfway.
std::function<glm::vec4(glm::vec2)> Shade(glm::vec4 top, glm::vec4 bottom, float height) {
  return [=](glm::vec2 p) { return top + (bottom - top) * std::clamp(p.y / height, 0.0f, 1.0f); };
}

std::vector<SpriteRecipe> AllSpriteRecipes() {
  std::vector<SpriteRecipe> recipes;
  AddBaseSprites(recipes);
  AddRoomIcons(recipes);
  AddHudSprites(recipes);
  AddPerkIcons(recipes);
  AddTalentIcons(recipes);
  return recipes;
}

}  // namespace frontend
