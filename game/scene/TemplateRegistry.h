#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace game {

// The game's object templates by name. Content refers to templates by these names (pools,
// resources, weapons, ...); each subsystem registers its own (see RegisterGameTemplates). A
// placeholder stands in for a template whose subsystem is not built yet: a bare object of that
// name, replaced as soon as the real template is registered. Templates keep their address for
// the registry's lifetime, so content may hold pointers to them.
class TemplateRegistry {
 public:
  // Registers `tmpl` under its name. Replaces a placeholder of that name; false (and nothing
  // changed) when a real template of that name is already registered.
  bool Register(engine::ObjectTemplate tmpl);
  // Registers a bare stand-in object of that name unless the name is taken.
  void RegisterPlaceholder(std::string name);

  const engine::ObjectTemplate* FindTemplate(std::string_view name) const;
  bool IsPlaceholder(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  struct Slot {
    std::unique_ptr<engine::ObjectTemplate> tmpl;
    bool placeholder = false;
  };
  std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace game
