#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

// Which set of properties a material has, like the shader it was made for.
//   Lit:   "_BaseColor" (alias "_Color"), "_BaseMap" (alias "_MainTex"), "_EmissionColor",
//          "_EmissionMap", "_Surface", "_Blend", "_SrcBlend", "_DstBlend", "_ZWrite", "_Cutoff",
//          "_Smoothness", "_Metallic"
//   Unlit: the same without the emission, smoothness and metallic properties
enum class MaterialShader : std::uint8_t { Lit, Unlit };

enum class SurfaceType : std::uint8_t { Opaque, Transparent };

// Surface settings a front end draws with. The roles it needs are base colour, base texture,
// emission colour and its switch (the keyword "_EMISSION"), and opaque versus alpha-blended
// (the float "_Surface", 0 or 1); the other named values are kept for the game to read back.
// Materials are shared between renderers by pointer; a renderer that wants its own copies one
// (Renderer::material()). A material is an Object, so tweens of it die with it.
class Material final : public Object {
 public:
  explicit Material(std::string name = "Material", MaterialShader shader = MaterialShader::Lit);
  // A new material with the same settings (and a new identity).
  Material(const Material& other);
  Material& operator=(const Material& other);

  // Stable small number for a property name; the same name always gives the same id.
  static int PropertyToId(std::string_view name);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  MaterialShader Shader() const { return shader_; }

  // ---- roles
  glm::vec4 BaseColor() const;
  void SetBaseColor(const glm::vec4& color);
  const std::string& BaseTexture() const;
  void SetBaseTexture(std::string texture);
  // Black without an emission property.
  glm::vec4 EmissionColor() const;
  bool SetEmissionColor(const glm::vec4& color);
  bool EmissionEnabled() const { return IsKeywordEnabled("_EMISSION"); }
  void SetEmissionEnabled(bool on) { SetKeyword("_EMISSION", on); }
  SurfaceType Surface() const;
  // Sets "_Surface", the blend factors, depth writing, the render queue and the alpha-blend
  // keyword together, as a transparent or an opaque surface needs them.
  void SetSurface(SurfaceType surface);
  // The set queue, or the shader's own (2000, or 3000 for a transparent surface) when it is -1.
  int RenderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // ---- named properties. Setting a property the material does not have, or of another kind,
  // changes nothing and answers false; reading one answers 0 (or an empty texture name).
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
  bool HasProperty(int id) const;
  bool SetColor(std::string_view name, const glm::vec4& color) { return SetColor(PropertyToId(name), color); }
  bool SetColor(int id, const glm::vec4& color);
  glm::vec4 GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
  glm::vec4 GetColor(int id) const;
  bool SetFloat(std::string_view name, float value) { return SetFloat(PropertyToId(name), value); }
  bool SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
  float GetFloat(int id) const;
  bool SetInt(std::string_view name, int value) { return SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  bool SetTexture(std::string_view name, std::string texture) { return SetTexture(PropertyToId(name), std::move(texture)); }
  bool SetTexture(int id, std::string texture);
  const std::string& GetTexture(std::string_view name) const { return GetTexture(PropertyToId(name)); }
  const std::string& GetTexture(int id) const;

  // ---- keywords
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  void SetKeyword(std::string_view keyword, bool on);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }

  // ---- extra properties, for materials of a custom shader
  void DeclareColor(std::string_view name, const glm::vec4& initial);
  void DeclareFloat(std::string_view name, float initial);
  void DeclareTexture(std::string_view name, std::string initial = {});

 private:
  enum class Kind : std::uint8_t { Color, Float, Texture };
  struct Property {
    int id;
    Kind kind;
    glm::vec4 value;
    std::string texture;
  };

  static int Canonical(int id);  // aliases map onto the property they stand for
  const Property* Find(int id, Kind kind) const;
  Property* Find(int id, Kind kind);
  void Declare(std::string_view name, Kind kind, const glm::vec4& value, std::string texture);

  std::string name_;
  MaterialShader shader_;
  std::vector<Property> properties_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
};

}  // namespace engine
