/*
 * Turns what an object shows into plain text and numbers, so that tests can compare the looks of
 * traps or count their visible parts.
 */
#include "tests/game/traps/TrapLooks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace traptest {

std::multiset<std::string> MeshColours(engine::GameObject& root) {
  std::multiset<std::string> out;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // A renderer without a material counts as white. The channels are cut to whole numbers, so 0.5
    // becomes 127.
    const glm::vec4 c = r->sharedMaterial() ? r->sharedMaterial()->BaseColor() : glm::vec4(1.0f);
    out.insert(std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
               std::to_string(int(c.b * 255)) + "/" + std::string(engine::PrimitiveMeshName(r->Mesh())));
  }
  return out;
}

int EnabledRenderers(engine::GameObject& root) {
  int n = 0;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) n += r->enabled() ? 1 : 0;
  return n;
}

}  // namespace traptest
