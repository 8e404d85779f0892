#pragma once

namespace engine {
class Scene;
}

namespace game {

class UiContent;

// Builds the interface of the game scene from its content: the pointer routing, the screen and
// HUD managers, one canvas per canvas of the content (switched off until one of its screens
// opens) with its screens (switched off), and last the UI manager, which opens the screens of
// the current state, with the pause key. The content must outlive the scene built from it.
void BuildScreens(engine::Scene& scene, const UiContent& content);

}  // namespace game
