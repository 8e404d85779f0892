#pragma once

#include "game/ui/UiContent.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ScreenPanel;

// Builds the interface of the game scene from its content: the pointer routing, the screen and
// HUD managers, one canvas per canvas of the content (switched off until one of its screens
// opens) with its screens (switched off), and last the UI manager, which opens the screens of
// the current state, with the pause key. The content must outlive the scene built from it.
void BuildScreens(engine::Scene& scene, const UiContent& content);

// For screens that other subsystems build: a canvas like the content's (switch it off once its
// screens are built), and a screen's settings from its file.
engine::GameObject& BuildCanvas(engine::Scene& scene, const UiContent& content, const std::string& name,
                                int sortingOrder);
void ApplyScreenSettings(ScreenPanel& panel, const UiContent::Screen& def);

}  // namespace game
