#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

class SpriteCanvas;

// One picture of the interface, drawn in code when the atlas is built.
struct SpriteRecipe {
  std::string name;
  int width, height;
  glm::vec4 border;  // nine-slice: left, bottom, right, top, in pixels
  std::function<void(SpriteCanvas&)> draw;
};

// A colour from 0-255 channels.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f);
// Vertical shading: lighter at the top, for icons that should read as solid objects.
std::function<glm::vec4(glm::vec2)> Shade(glm::vec4 top, glm::vec4 bottom, float height);

// Each family of sprites lives in its own file and adds its recipes here.
void AddBaseSprites(std::vector<SpriteRecipe>& recipes);  // shapes, joystick, resources, buttons
void AddRoomIcons(std::vector<SpriteRecipe>& recipes);    // room types (icon_room_*) and the armory's weapons
void AddHudSprites(std::vector<SpriteRecipe>& recipes);   // enemy marks, train, wave markers, levels
void AddPerkIcons(std::vector<SpriteRecipe>& recipes);    // perk icons, card faces, checkpoint deals
void AddTalentIcons(std::vector<SpriteRecipe>& recipes);  // talent icons, the draw's highlight

// Every recipe of every family, in a fixed order.
std::vector<SpriteRecipe> AllSpriteRecipes();

}  // namespace frontend
