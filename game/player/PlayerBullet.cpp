/*
 * Polls the weapons manager each frame and shows one of two groups, the reload progress or the
 * bullet count with its regeneration fill. Each widget reference is resolved when used, and an
 * empty one is skipped.
 */
#include "game/player/PlayerBullet.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/NumberFormat.h"
#include "game/player/WeaponsManager.h"

namespace game {

void PlayerBullet::Update() {
  const WeaponsManager* weapons = weaponsManager.Get();
  if (!weapons) return;
  auto show = [](const engine::Ref<engine::GameObject>& group, bool visible) {
    if (engine::GameObject* g = group.Get()) g->SetActive(visible);
  };
  if (weapons->IsReloading()) {
    show(reloadGroup, true);
    show(bulletsGroup, false);
    const float progress = weapons->ReloadProgress();
    if (engine::Image* fill = reloadFill.Get()) fill->SetFillAmount(progress);
    // One decimal, halves to even.
    const double tenths = engine::math::RoundHalfEven(static_cast<double>(progress) * 10.0);
    // A progress of 0.25 gives 2.5 tenths, rounded to 2, so the text reads 0.2.
    if (engine::Text* text = reloadProgressText.Get()) text->SetText(FormatNumber(tenths / 10.0, "F1"));
    return;
  }
  show(reloadGroup, false);
  show(bulletsGroup, true);
  if (engine::Text* text = bulletsText.Get()) text->SetText(std::to_string(weapons->CurrentBullets()));
  if (engine::Image* fill = regenerationFill.Get()) {
    if (weapons->CurrentBullets() >= weapons->MaxBullets()) {
      fill->SetFillAmount(1.0f);
    } else {
      // A rate of 2 makes the period 0.5, so a timer at 0.125 fills a quarter.
      const float period = 1.0f / weapons->BulletRegenerationRate();
      fill->SetFillAmount(engine::math::InverseLerp(0.0f, period, weapons->BulletRegeneratorTimer()));
    }
  }
}

}  // namespace game
