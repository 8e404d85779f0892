/*
 * Keeps one on-screen counter in step with the stored amount of its resource. Start sets the
 * sprites and shows the first value; after that the subscription held between OnEnable and
 * OnDisable calls UpdateCounter, which filters by type and reads the amount afresh, since the
 * event carries only the type.
 */
#include "game/economy/UIResource.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/core/UITools.h"
#include "game/economy/ResourcesManager.h"
#include "game/utility/SequenceRunner.h"
#include "game/utility/TasvelTools.h"

namespace game {

namespace {
const glm::vec3 kBouncePeak{1.4f, 1.4f, 1.4f};
constexpr float kBounceBack = 0.05f;

// The object need not carry these components beforehand: a missing one is added at first use.
template <class T>
T& Ensure(engine::GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return *existing;
  return object.AddComponent<T>();
}
}  // namespace

void UIResource::OnEnable() {
  currencyChange_ = ResourcesManager::OnCurrencyChange.Subscribe([this](ResourceType t) { UpdateCounter(t); });
}

void UIResource::OnDisable() { currencyChange_.Reset(); }

void UIResource::Start() {
  if (engine::Image* icon = resourceIcon.Get()) icon->SetSprite(ResourcesManager::GetIcon(resourceType));
  if (ResourcesManager::HasCustomAddBtn(resourceType)) {
    if (engine::GameObject* button = ButtonAdd.Get()) {
      if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(ResourcesManager::GetAddBtn(resourceType));
    }
  }
  UpdateCounter(resourceType);
}

void UIResource::UpdateCounter(ResourceType type) {
  if (type == resourceType) {
    const float amount = ResourcesManager::AvailableAmount(resourceType);
    if (engine::Text* text = resourceText.Get()) {
      text->SetText(UITools::ConvertValue(amount, "F2", "F0"));
      // Taken once, before the first bounce: a later reading could catch the text enlarged and
      // keep that as its rest size.
      if (!restKnown_) {
        restScale_ = text->transform().LocalScale();
        restKnown_ = true;
      }
      if (hasBounce && isInit) {
        // A bounce that is still running is cut short first, so quick changes never leave the
        // text stuck at a larger scale.
        if (bounce_.Running()) {
          if (SequenceRunner* runner = SequenceRunner::Instance()) runner->StopOne(bounce_);
        }
        text->transform().SetLocalScale(restScale_);
        bounce_ = TasvelTools::Bounce(text->transform(), kBouncePeak, 0.0f, kBounceBack, 0.0f, LinearEase);
      }
    }
    // Hiding by alpha and layout leaves the object active, so its subscription can still bring the
    // change that shows it again.
    if (hideIfNull) {
      const bool visible = amount > 0.0f;
      Ensure<engine::CanvasGroup>(gameObject()).SetAlpha(visible ? 1.0f : 0.0f);
      Ensure<engine::LayoutElement>(gameObject()).SetIgnoreLayout(!visible);
    }
  }
  // Outside the type check, so a change of another resource refreshes the button too.
  if (engine::GameObject* button = ButtonAdd.Get()) {
    button->SetActive(true);
    if (forceHideAddButton) button->SetActive(false);
  }
  isInit = true;
}

}  // namespace game
