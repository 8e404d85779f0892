#include "game/camera/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

namespace game {

void FloatingText::SetUp(const std::string& text, const glm::vec4& color, float scale) {
  scale_ = scale;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  if (engine::Text* t = _text.Get()) {
    t->SetText(text);
    t->SetColor(color);
    tweens.Float(*t, [t] { return t->Alpha(); }, [t](float a) { t->SetAlpha(a); }, 0.0f, 1.0f).From(1.0f);
  }
  engine::Transform& tr = transform();
  tweens.Move(tr, tr.Position() + glm::vec3(0.0f, 7.0f, 0.0f), 2.0f);
  tweens.PunchScale(tr, glm::vec3(2.0f * scale), 0.5f, 1, 1.0f).SetEase(engine::Ease::OutBounce);
  scene().Destroy(gameObject(), 2.0f);
}

}  // namespace game
