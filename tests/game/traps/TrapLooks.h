#pragma once

#include <set>
#include <string>

namespace engine {
class GameObject;
}

namespace traptest {

// The meshes an object and its children show, each as "r,g,b/Mesh" (kept apart from the physics
// headers, which do not mix with the renderers' in one file).
std::multiset<std::string> MeshColours(engine::GameObject& root);
// How many mesh renderers of the object and below it are enabled.
int EnabledRenderers(engine::GameObject& root);

}  // namespace traptest
