#include "game/economy/PlayerLevelPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/IScreenManager.h"
#include "game/core/NumberFormat.h"
#include "game/economy/ResourcesManager.h"
#include "game/services/RunTally.h"

namespace game {

namespace {
constexpr float kBarDuration = 0.2f;
}

void PlayerLevelPanel::OnEnable() {
  xpChange_ = ResourcesManager::OnXpChange.Subscribe([this] { UpdateLevel(); });
}

void PlayerLevelPanel::OnDisable() { xpChange_.Reset(); }

void PlayerLevelPanel::Start() { UpdateLevel(); }

void PlayerLevelPanel::Read() {
  currentLevel = GameData::CurrentLevel();
  currentXP = ResourcesManager::AvailableAmount(ResourceType::XP);
  const GameData* data = DataManager::gameData;
  // Levels are stored from 0, so the requirement is looked up for the level after the current one.
  xpNeeded = data ? static_cast<float>(data->GetXpForLevel(currentLevel + 1)) : 0.0f;
}

void PlayerLevelPanel::UpdateLevel() {
  Read();
  // A sound table gives every reachable level a positive requirement, so each pass below ends
  // with the experience emptied and below the next requirement. A table with gaps (0 needed) is
  // crossed level by level; the bound keeps a broken table from looping forever.
  const GameData* data = DataManager::gameData;
  const int bound = data ? static_cast<int>(data->XpPerLevelsList.size()) + 1 : 0;
  int gained = 0;
  while (gained < bound && currentXP >= xpNeeded) {
    GameData::SetCurrentLevel(currentLevel + 1);
    ResourcesManager::SetAmount(ResourceType::XP, 0.0f);
    OnLevelChange.Raise();
    RunTally::Count("levelUps");
    ++gained;
    Read();
  }
  // One request per level: the selection screen keeps the ones made while it is open and offers
  // them one after another.
  for (int i = 0; i < gained; ++i) ScreenRequests::ShowScreen(scene(), eScreen::PerkSelectionScreen, false);
  Show();
}

void PlayerLevelPanel::Show() {
  const float ratio = xpNeeded > 0.0f ? currentXP / xpNeeded : 0.0f;
  if (engine::Image* bar = xpBar.Get()) {
    engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
    // Ends the earlier fill animation, which would otherwise keep writing to the bar alongside the
    // new value.
    tweens.Kill(engine::TweenTarget(*bar));
    // An empty bar is set at once instead of sliding back, as after a level-up.
    if (ratio == 0.0f) {
      bar->SetFillAmount(0.0f);
    } else {
      // The tween can outlast the bar, so its callbacks hold a weak handle and test it before use.
      engine::Ref<engine::Image> ref(bar);
      tweens.Float(
          engine::TweenTarget(*bar), [ref] { return ref ? ref->FillAmount() : 0.0f; },
          [ref](float v) {
            if (ref) ref->SetFillAmount(v);
          },
          ratio, kBarDuration);
    }
  }
  if (engine::Text* text = xpText.Get()) text->SetText(FormatNumber(currentXP, "G") + "/" + FormatNumber(xpNeeded, "G"));
  if (engine::Text* text = levelText.Get()) text->SetText("LVL " + std::to_string(currentLevel + 1));
}

void PlayerLevelPanel::ResetLevel() {
  GameData::SetCurrentLevel(0);
  ResourcesManager::SetAmount(ResourceType::XP, 0.0f);
}

}  // namespace game
