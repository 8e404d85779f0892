/*
 * Keeps a root overlay canvas matched to the screen and supplies the scale and size that go with
 * it. Enabling sizes the rectangle first, then registers with the scene's CanvasSystem if there is
 * one; disabling unregisters. Drive reads the screen size and scale factor, writes the rectangle's
 * fields directly, then updates the Transform. Because those direct writes announce nothing, Drive
 * itself calls MarkLayoutChanged.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::uint64_t nextCanvasIndex = 0;
}  // namespace

Canvas::Canvas() : creationIndex_(nextCanvasIndex++) { RectTransform::MarkLayoutChanged(); }

Canvas::~Canvas() { RectTransform::MarkLayoutChanged(); }

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  RectTransform::MarkLayoutChanged();
  SettingsChanged();
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
  if (DrivesOwnRect()) Drive();
  if (CanvasSystem* system = scene().GetSystem<CanvasSystem>()) system->Register(*this);
}

void Canvas::OnDisable() {
  if (CanvasSystem* system = scene().GetSystem<CanvasSystem>()) system->Unregister(*this);
}

bool Canvas::IsRootCanvas() const {
  // Starts at the parent, so the canvas does not count itself.
  for (const RectTransform* r = rectTransform().ParentRect(); r; r = r->ParentRect()) {
    if (r->GetParts().canvas) return false;
  }
  return true;
}

glm::vec2 Canvas::ScreenSize() const {
  // Systems live as long as the scene, so the pointer stays good once found.
  if (!input_) input_ = scene().GetSystem<Input>();
  return input_ ? input_->ScreenSize() : kReferenceScreenSize;
}

float Canvas::ScaleFactor() const {
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  const CanvasScaler* scaler = rectTransform().GetParts().scaler;
  return scaler && scaler->enabled() ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

glm::vec2 Canvas::CanvasSize() const {
  // A nested or world-space canvas keeps the size its rectangle has; a driven one derives it from
  // the screen.
  if (!DrivesOwnRect()) return rectTransform().Size();
  return ScreenSize() / ScaleFactor();
}

bool Canvas::DrivesOwnRect() const { return renderMode_ == RenderMode::ScreenSpaceOverlay && IsRootCanvas(); }

void Canvas::Drive() const {
  RectTransform& rt = rectTransform();
  const glm::vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  // Compared before the writes below, which overwrite the old values and would hide the change.
  if (rt.sizeDelta_ != screen / scale || rt.pivot_ != glm::vec2(0.5f) || rt.anchorMin_ != glm::vec2(0.0f) ||
      rt.anchorMax_ != glm::vec2(0.0f)) {
    RectTransform::MarkLayoutChanged();
  }
  rt.anchorMin_ = rt.anchorMax_ = glm::vec2(0.0f);
  rt.pivot_ = glm::vec2(0.5f);
  // A 1920x1080 screen at scale 1.5 gives 1280x720 units, centred at pixel (960, 540).
  rt.sizeDelta_ = screen / scale;
  rt.anchoredPosition_ = screen * 0.5f;

  Transform& t = transform();
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 localScale(scale);
  if (const Transform* parent = t.Parent()) {
    const glm::vec3 ps = parent->LossyScale();
    // Cancels the parent's scale: for a scale of 1.5 under a parent scaled by 2, the local scale
    // is 0.75. A zero axis cannot be divided out and takes the plain scale.
    localScale =
        glm::vec3(ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, ps.z != 0 ? scale / ps.z : scale);
    if (t.Rotation() != identity) t.SetRotation(identity);
    if (t.LocalScale() != localScale) t.SetLocalScale(localScale);
    if (t.Position() != centre) t.SetPosition(centre);
    return;
  }
  if (t.LocalRotation() != identity) t.SetLocalRotation(identity);
  if (t.LocalScale() != localScale) t.SetLocalScale(localScale);
  if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
}

}  // namespace engine
