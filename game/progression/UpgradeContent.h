#pragma once

#include <string>
#include <vector>

namespace engine::content {
class Field;
}

namespace game {

class UpgradeProperty;

// Reads one authored UpgradeProperty. Absent fields keep the defaults of a newly created
// property; a present field of the wrong type, an unknown formula name, a uniqueID that is not a
// GUID, an unknown field name or a formula that cannot be evaluated (a step width of 0, a
// logarithm base that is not positive or is 1) is reported at its location.
void LoadUpgradeProperty(const engine::content::Field& field, UpgradeProperty& property);

}  // namespace game
