/*
 * Listens to the shared currency event while enabled and rewrites its text when the changed type
 * is its own.
 */
#include "game/ui/ResourceCounterLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/UITools.h"
#include "game/economy/ResourcesManager.h"

namespace game {

void ResourceCounterLabel::OnEnable() {
  if (!resourceText) resourceText = gameObject().GetComponent<engine::Text>();
  change_ = ResourcesManager::OnCurrencyChange.Subscribe([this](ResourceType type) {
    if (type == resourceType) Refresh();
  });
  // Changes raised while the label was disabled did not reach it, so each enable reads the amount
  // afresh.
  Refresh();
}

void ResourceCounterLabel::OnDisable() { change_.Reset(); }

void ResourceCounterLabel::Refresh() {
  if (engine::Text* text = resourceText.Get()) {
    text->SetText(UITools::ConvertValue(ResourcesManager::AvailableAmount(resourceType), "F2", "F0"));
  }
}

}  // namespace game
