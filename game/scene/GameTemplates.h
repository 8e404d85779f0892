#pragma once

namespace game {

class TemplateRegistry;

// Registers every object template of the game by name. Each subsystem adds its own registration
// here; templates that content names before their subsystem exists are placeholders (bare
// objects of that name) until then.
void RegisterGameTemplates(TemplateRegistry& registry);

}  // namespace game
