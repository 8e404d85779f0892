/*
 * Sets a hit number in motion: SetUp hands its fade, rise and scale punch to the tween system and
 * schedules the object's removal, and LateUpdate only turns it to the camera.
 */
#include "game/camera/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/camera/MainCamera.h"

namespace game {

void FloatingText::SetUp(const std::string& value, const glm::vec4& textColor, float textScale) {
  text = value;
  color = textColor;
  scale = textScale;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  engine::Transform& tr = transform();
  tweens.Kill(tr, true);  // set up again: from the resting scale
  if (engine::Text* t = _text.Get()) {
    tweens.Kill(*t);
    t->SetText(value);
    t->SetColor(textColor);
    // The fade starts from alpha 1 whatever alpha textColor carried.
    tweens
        .Float(
            *t, [t] { return t->Alpha(); }, [t](float a) { t->SetAlpha(a); }, 0.0f, fadeDuration)
        .From(1.0f);
  }
  tweens.Move(tr, tr.Position() + engine::math::kUp * riseHeight, riseDuration);
  tweens.PunchScale(tr, glm::vec3(2.0f * textScale), punchDuration, 1, 1.0f).SetEase(engine::Ease::OutBounce);
  // Removal counts from this call and doesn't wait for the tweens, so a lifetime shorter than
  // riseDuration or fadeDuration cuts them off.
  scene().Destroy(gameObject(), lifetime);
}

void FloatingText::LateUpdate() {
  if (!faceCamera) return;
  // Seen straight on: the text's plane parallel to the camera's.
  if (const engine::Camera* camera = FindMainCamera(scene())) {
    transform().SetRotation(camera->transform().Rotation());
  }
}

}  // namespace game
