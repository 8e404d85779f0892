#include "game/scene/TemplateRegistry.h"

#include "engine/core/GameObject.h"

namespace game {

bool TemplateRegistry::Register(engine::ObjectTemplate tmpl) {
  auto it = slots_.find(tmpl.name);
  if (it != slots_.end()) {
    if (!it->second.placeholder) return false;
    // Keep the address: content may already point at the placeholder.
    *it->second.tmpl = std::move(tmpl);
    // From now on the name counts as real, so a second Register for it returns false.
    it->second.placeholder = false;
    return true;
  }
  // Copied first because the template, with its name inside, is moved away in the next statement.
  std::string name = tmpl.name;
  slots_.emplace(std::move(name), Slot{std::make_unique<engine::ObjectTemplate>(std::move(tmpl)), false});
  return true;
}

void TemplateRegistry::RegisterPlaceholder(std::string name) {
  if (slots_.count(name)) return;
  auto tmpl = std::make_unique<engine::ObjectTemplate>(name, [](engine::GameObject&) {});
  slots_.emplace(std::move(name), Slot{std::move(tmpl), true});
}

const engine::ObjectTemplate* TemplateRegistry::FindTemplate(std::string_view name) const {
  auto it = slots_.find(name);
  return it == slots_.end() ? nullptr : it->second.tmpl.get();
}

bool TemplateRegistry::IsPlaceholder(std::string_view name) const {
  auto it = slots_.find(name);
  return it != slots_.end() && it->second.placeholder;
}

// The map is ordered, so the names come out sorted, placeholders included.
std::vector<std::string> TemplateRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, slot] : slots_) out.push_back(name);
  return out;
}

}  // namespace game
