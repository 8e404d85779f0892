#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// An object template (the game's prefabs): a name and a function that fills a fresh root object
// with components, field values and children. Instantiating builds a new object every time;
// Awake runs once the whole object is built.
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject& root)> build;

  ObjectTemplate() = default;
  ObjectTemplate(std::string n, std::function<void(GameObject&)> b) : name(std::move(n)), build(std::move(b)) {}
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
