/*
 * Switches an interface chest between its closed and opened looks.
 */
#include "game/perks/ChestSelect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

// Only the image component is disabled, not its object, so this object stays active and Reset can
// show the picture again.
void ChestSelect::Chest() {
  if (engine::Image* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
  if (engine::GameObject* o = open.Get()) o->SetActive(true);
  if (engine::GameObject* p = parti.Get()) p->SetActive(true);
}

void ChestSelect::Reset() {
  if (engine::Image* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
  if (engine::GameObject* o = open.Get()) o->SetActive(false);
  if (engine::GameObject* p = parti.Get()) p->SetActive(false);
}

}  // namespace game
