/*
 * Starts tweens that drive one named material property, by handing a TweenSystem a getter, a
 * setter and an end value. Each method first checks that the property exists, then resolves its
 * name to an id for the callbacks to use.
 */
#include "engine/render/MaterialTweens.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// A missing property is reported with the material's and property's names, and the caller then
// returns an empty Tween instead of starting one.
bool Has(TweenSystem& tweens, const Material& material, std::string_view property, const char* what) {
  if (material.HasProperty(property)) return true;
  tweens.ReportError(std::string(what) + ": material \"" + material.Name() + "\" has no property \"" +
                     std::string(property) + "\"");
  return false;
}

}  // namespace

Tween MaterialTweens::Color(TweenSystem& tweens, Material& material, std::string_view property, const glm::vec4& end,
                            float duration) {
  if (!Has(tweens, material, property, "colour tween")) return {};
  // Resolving the id once spares the callbacks a name lookup on each call.
  const int id = Material::PropertyToId(property);
  Material* m = &material;
  // The callbacks hold a bare pointer, so the tween must not outlive the material; the material is
  // passed first as the object the tween belongs to.
  return tweens.Color(
      material, [m, id] { return m->GetColor(id); }, [m, id](const glm::vec4& c) { m->SetColor(id, c); }, end,
      duration);
}

Tween MaterialTweens::Fade(TweenSystem& tweens, Material& material, std::string_view property, float endAlpha,
                           float duration) {
  if (!Has(tweens, material, property, "fade")) return {};
  const int id = Material::PropertyToId(property);
  Material* m = &material;
  // The callbacks carry the whole colour, though only an end alpha is given.
  return tweens.Fade(
      material, [m, id] { return m->GetColor(id); }, [m, id](const glm::vec4& c) { m->SetColor(id, c); }, endAlpha,
      duration);
}

Tween MaterialTweens::Float(TweenSystem& tweens, Material& material, std::string_view property, float end,
                            float duration) {
  if (!Has(tweens, material, property, "float tween")) return {};
  const int id = Material::PropertyToId(property);
  Material* m = &material;
  // The getter and setter use the float accessors, so the property should be declared as a float.
  return tweens.Float(
      material, [m, id] { return m->GetFloat(id); }, [m, id](float v) { m->SetFloat(id, v); }, end, duration);
}

}  // namespace engine
