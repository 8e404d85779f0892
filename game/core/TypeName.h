#pragma once

#include <string>
#include <typeinfo>

namespace game {

// The full name of a type as the language spells it, namespaces included ("game::GameManager").
std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
  static const std::string name = DemangledName(typeid(T));
  return name;
}

}  // namespace game
