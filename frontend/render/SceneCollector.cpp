#include "frontend/render/SceneCollector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "frontend/demo/DemoCamera.h"
#include "frontend/demo/DemoLight.h"
#include "frontend/demo/DemoParticles.h"
#include "frontend/demo/DemoShape.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {

namespace {

// Camera pose without scale: a scaled camera object must not squash the view.
glm::mat4 ViewOf(const engine::Transform& t) {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(pose);
}

}  // namespace

void SceneCollector::Collect(engine::Scene& scene, glm::ivec2 size, RenderFrame& frame) {
  frame.Clear();
  frame.clearColor = glm::vec4(frame.environment.skyHorizon, 1.0f);

  // Camera: the first active one; without any, a default view from behind and above.
  const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
  if (DemoCamera* cam = scene.FindObjectOfType<DemoCamera>()) {
    const engine::Transform& t = cam->transform();
    frame.camera.view = ViewOf(t);
    frame.camera.projection =
        glm::perspectiveLH_NO(glm::radians(cam->fieldOfView), aspect, cam->nearPlane, cam->farPlane);
    frame.camera.position = t.Position();
    frame.camera.forward = t.Forward();
  } else {
    frame.camera.position = {0.0f, 10.0f, -15.0f};
    frame.camera.forward = glm::normalize(-frame.camera.position);
    frame.camera.view = glm::lookAtLH(frame.camera.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    frame.camera.projection = glm::perspectiveLH_NO(glm::radians(55.0f), aspect, 0.3f, 300.0f);
  }

  frame.CullToCamera();

  for (DemoLight* light : scene.FindObjectsOfType<DemoLight>()) {
    FrameLight l;
    l.directional = light->directional;
    l.position = light->transform().Position();
    l.direction = light->transform().Forward();
    l.color = light->color;
    l.intensity = light->intensity;
    l.range = light->range;
    frame.AddLight(l);
  }

  const glm::quat facing = glm::quat_cast(glm::inverse(frame.camera.view));  // canvases face the camera
  UiPainter world(frame.worldUi, sprites_, font_);
  for (DemoShape* shape : scene.FindObjectsOfType<DemoShape>()) {
    const engine::Transform& t = shape->transform();
    const bool shown = frame.AddMesh(shape->kind, t.LocalToWorldMatrix(), shape->color, shape->emission,
                                     shape->transparent || shape->color.a < 1.0f);
    // An object out of view takes its bar and label with it.
    if (!shown || (!shape->showHealthBar && shape->label.empty())) continue;
    // A world-space canvas 100 units wide, a hundredth of a unit per canvas unit.
    const glm::vec3 anchor = t.Position() + glm::vec3(0.0f, shape->barHeight, 0.0f);
    world.SetTransform(glm::translate(glm::mat4(1.0f), anchor) * glm::mat4_cast(facing) *
                       glm::scale(glm::mat4(1.0f), glm::vec3(0.01f)));
    if (shape->showHealthBar) {
      const UiRect bar = UiRect::FromCenter({0, 0}, {100, 14});
      world.Rect(bar, {0.1f, 0.1f, 0.12f, 0.85f});
      FillSettings fill;
      fill.amount = shape->health;
      const UiRect inner{bar.min + glm::vec2(2), bar.max - glm::vec2(2)};
      const glm::vec4 color = shape->health > 0.5f ? glm::vec4(0.35f, 0.9f, 0.3f, 1) : glm::vec4(0.95f, 0.3f, 0.25f, 1);
      world.FilledImage(inner, sprites_.White(), color, fill);
    }
    if (!shape->label.empty()) {
      TextStyle style;
      style.size = 28.0f;
      style.alignH = TextAlignH::Center;
      style.alignV = TextAlignV::Bottom;
      style.wrap = false;
      world.Text(UiRect::FromCenter({0, 30}, {300, 40}), shape->label, style, glm::vec4(1.0f));
    }
  }

  for (DemoParticles* emitter : scene.FindObjectsOfType<DemoParticles>()) {
    for (const DemoParticles::Particle& p : emitter->Particles()) {
      const float k = p.life > 0.0f ? p.age / p.life : 1.0f;
      frame.AddBillboard({p.position, emitter->startSize + (emitter->endSize - emitter->startSize) * k,
                          emitter->startColor + (emitter->endColor - emitter->startColor) * k});
    }
  }
  frame.Finish();
}

}  // namespace frontend
