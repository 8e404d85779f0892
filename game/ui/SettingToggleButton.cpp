/*
 * Toggle stores the flipped setting and then raises a static event shared by all instances. Each
 * enabled toggle, the clicked one included, redraws from that event, so the icon is never updated
 * directly by the click.
 */
#include "game/ui/SettingToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/StorageManager.h"

namespace game {

bool SettingToggleButton::IsOn() const {
  return setting == Setting::Sound ? StorageManager::SoundOn() : StorageManager::HapticsOn();
}

void SettingToggleButton::Toggle() {
  const bool on = !IsOn();
  if (setting == Setting::Sound) {
    StorageManager::SetSoundOn(on);
  } else {
    StorageManager::SetHapticsOn(on);
  }
  // Raised after the value is stored, because Refresh reads it back through IsOn.
  OnSettingsChanged.Raise();
}

void SettingToggleButton::Refresh() {
  engine::Image* icon = m_Icon.Get();
  if (!icon) return;
  const bool on = IsOn();
  const std::string& sprite = on ? onSprite : offSprite;
  // An empty sprite name keeps the current image, so a toggle can show its state by colour alone.
  if (!sprite.empty()) icon->SetSprite(sprite);
  icon->SetColor(on ? onColor : offColor);
}

void SettingToggleButton::OnEnable() {
  if (!m_Button) m_Button = gameObject().GetComponent<engine::Button>();
  if (!m_Icon) m_Icon = gameObject().GetComponent<engine::Image>();
  if (engine::Button* button = m_Button.Get()) click_ = button->OnClick().Subscribe([this] { Toggle(); });
  changed_ = OnSettingsChanged.Subscribe([this] { Refresh(); });
  Refresh();
}

void SettingToggleButton::OnDisable() {
  click_.Reset();
  changed_.Reset();
}

}  // namespace game
