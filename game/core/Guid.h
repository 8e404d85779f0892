#pragma once

#include <string>
#include <string_view>

namespace game {

// A new random identifier in the standard 36-character textual form
// ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"). For authoring: it draws from the system's entropy,
// never from the game's generators.
std::string NewGuid();
// Whether `text` has that form (hexadecimal digits and hyphens at positions 8, 13, 18, 23).
bool IsGuid(std::string_view text);

}  // namespace game
