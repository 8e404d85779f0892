/*
 * Keeps a material's settings as a list of typed, named properties, plus keywords and a render
 * queue. Names become process-wide integer ids through one table, and aliases are folded onto a
 * single id before the list is searched. The constructor declares the properties for the shader;
 * setters then change only what has been declared with the same kind. The role methods, such as
 * BaseColor and SetSurface, are built on those same properties and keywords.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

// Ids start at 1, so 0 never names a property. std::less<> lets a string_view be looked up without
// building a string first.
struct Names {
  std::map<std::string, int, std::less<>> ids;
  int next = 1;
};

// Being a function-local static, the table is created on first use and is ready even for materials
// built during static initialisation.
Names& Table() {
  static Names names;
  return names;
}

// GetTexture returns a reference, so its fallback must be an object that outlives the call.
const std::string& EmptyTexture() {
  static const std::string empty;
  return empty;
}

}  // namespace

// An unknown name is added, even when it is only being read or tested. Ids follow the order of
// first use, so they can differ between runs and should not be saved.
int Material::PropertyToId(std::string_view name) {
  Names& t = Table();
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  const int id = t.next++;
  t.ids.emplace(std::string(name), id);
  return id;
}

// Both spellings reach one property: setting "_Color" changes what "_BaseColor" reads. Ids without
// an alias pass through unchanged.
int Material::Canonical(int id) {
  static const int color = PropertyToId("_Color");
  static const int baseColor = PropertyToId("_BaseColor");
  static const int mainTex = PropertyToId("_MainTex");
  static const int baseMap = PropertyToId("_BaseMap");
  if (id == color) return baseColor;
  if (id == mainTex) return baseMap;
  return id;
}

Material::Material(std::string name, MaterialShader shader) : name_(std::move(name)), shader_(shader) {
  const glm::vec4 zero(0.0f);
  Declare("_BaseColor", Kind::Color, glm::vec4(1.0f), {});
  Declare("_BaseMap", Kind::Texture, zero, {});
  Declare("_Surface", Kind::Float, zero, {});
  Declare("_Blend", Kind::Float, zero, {});
  Declare("_SrcBlend", Kind::Float, glm::vec4(1.0f), {});
  Declare("_DstBlend", Kind::Float, zero, {});
  Declare("_ZWrite", Kind::Float, glm::vec4(1.0f), {});
  Declare("_Cutoff", Kind::Float, glm::vec4(0.5f), {});
  // Only Lit gets these, so on Unlit their setters answer false unless the property is declared
  // separately.
  if (shader == MaterialShader::Lit) {
    Declare("_EmissionColor", Kind::Color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), {});
    Declare("_EmissionMap", Kind::Texture, zero, {});
    Declare("_Smoothness", Kind::Float, glm::vec4(0.5f), {});
    Declare("_Metallic", Kind::Float, zero, {});
  }
}

// Object is default-constructed rather than copied, which gives the copy its own identity.
Material::Material(const Material& other)
    : Object(),
      name_(other.name_),
      shader_(other.shader_),
      properties_(other.properties_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

// The Object base is left out on purpose: the target takes the settings but stays the same object
// to whoever refers to it.
Material& Material::operator=(const Material& other) {
  if (this != &other) {
    name_ = other.name_;
    shader_ = other.shader_;
    properties_ = other.properties_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
  }
  return *this;
}

// Declaring an existing name, or its alias, replaces the kind and value in place, so an id appears
// once in the list. Adding a property may move the list, so pointers from Find must not be kept
// across this call.
void Material::Declare(std::string_view name, Kind kind, const glm::vec4& value, std::string texture) {
  const int id = Canonical(PropertyToId(name));
  for (Property& p : properties_) {
    if (p.id == id) {
      p.kind = kind;
      p.value = value;
      p.texture = std::move(texture);
      return;
    }
  }
  properties_.push_back({id, kind, value, std::move(texture)});
}

void Material::DeclareColor(std::string_view name, const glm::vec4& initial) { Declare(name, Kind::Color, initial, {}); }
void Material::DeclareFloat(std::string_view name, float initial) { Declare(name, Kind::Float, glm::vec4(initial), {}); }
void Material::DeclareTexture(std::string_view name, std::string initial) {
  Declare(name, Kind::Texture, glm::vec4(0.0f), std::move(initial));
}

const Material::Property* Material::Find(int id, Kind kind) const {
  id = Canonical(id);
  for (const Property& p : properties_) {
    // An id has one entry, so a wrong kind ends the search. The null result is what makes setters
    // answer false and getters fall back to zero or empty.
    if (p.id == id) return p.kind == kind ? &p : nullptr;
  }
  return nullptr;
}

Material::Property* Material::Find(int id, Kind kind) {
  return const_cast<Property*>(static_cast<const Material*>(this)->Find(id, kind));
}

// Unlike Find, this ignores the kind: true does not promise that GetColor or GetFloat can read the
// property.
bool Material::HasProperty(int id) const {
  id = Canonical(id);
  return std::any_of(properties_.begin(), properties_.end(), [id](const Property& p) { return p.id == id; });
}

bool Material::SetColor(int id, const glm::vec4& color) {
  Property* p = Find(id, Kind::Color);
  if (!p) return false;
  p->value = color;
  return true;
}

glm::vec4 Material::GetColor(int id) const {
  const Property* p = Find(id, Kind::Color);
  return p ? p->value : glm::vec4(0.0f);
}

bool Material::SetFloat(int id, float value) {
  Property* p = Find(id, Kind::Float);
  if (!p) return false;
  // The number fills all four components, and GetFloat reads back x.
  p->value = glm::vec4(value);
  return true;
}

float Material::GetFloat(int id) const {
  const Property* p = Find(id, Kind::Float);
  return p ? p->value.x : 0.0f;
}

bool Material::SetTexture(int id, std::string texture) {
  Property* p = Find(id, Kind::Texture);
  if (!p) return false;
  p->texture = std::move(texture);
  return true;
}

const std::string& Material::GetTexture(int id) const {
  const Property* p = Find(id, Kind::Texture);
  return p ? p->texture : EmptyTexture();
}

// ---------------------------------------------------------------- roles

namespace {
// The role ids are looked up by name once and then kept, which spares a table search on each call.
int BaseColorId() {
  static const int id = Material::PropertyToId("_BaseColor");
  return id;
}
int BaseMapId() {
  static const int id = Material::PropertyToId("_BaseMap");
  return id;
}
int EmissionColorId() {
  static const int id = Material::PropertyToId("_EmissionColor");
  return id;
}
int SurfaceId() {
  static const int id = Material::PropertyToId("_Surface");
  return id;
}
}  // namespace

glm::vec4 Material::BaseColor() const { return GetColor(BaseColorId()); }
void Material::SetBaseColor(const glm::vec4& color) { SetColor(BaseColorId(), color); }
const std::string& Material::BaseTexture() const { return GetTexture(BaseMapId()); }
void Material::SetBaseTexture(std::string texture) { SetTexture(BaseMapId(), std::move(texture)); }

glm::vec4 Material::EmissionColor() const {
  // GetColor alone would answer zero alpha for a missing property; this fallback is opaque black.
  return HasProperty(EmissionColorId()) ? GetColor(EmissionColorId()) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

bool Material::SetEmissionColor(const glm::vec4& color) { return SetColor(EmissionColorId(), color); }

SurfaceType Material::Surface() const {
  // The surface is stored as a float, so it is split at the midpoint: 0.5 still counts as opaque.
  return GetFloat(SurfaceId()) > 0.5f ? SurfaceType::Transparent : SurfaceType::Opaque;
}

// These settings must change together, or the blend factors, depth writing and draw order would
// disagree. It also overwrites a queue set earlier with SetRenderQueue, so set a custom queue
// afterwards.
void Material::SetSurface(SurfaceType surface) {
  const bool transparent = surface == SurfaceType::Transparent;
  SetFloat("_Surface", transparent ? 1.0f : 0.0f);
  SetFloat("_Blend", 0.0f);
  SetFloat("_SrcBlend", transparent ? 5.0f : 1.0f);   // source alpha : one
  SetFloat("_DstBlend", transparent ? 10.0f : 0.0f);  // one minus source alpha : zero
  SetFloat("_ZWrite", transparent ? 0.0f : 1.0f);
  SetKeyword("_ALPHABLEND_ON", transparent);
  DisableKeyword("_ALPHATEST_ON");
  DisableKeyword("_ALPHAPREMULTIPLY_ON");
  renderQueue_ = transparent ? 3000 : -1;
}

int Material::RenderQueue() const {
  // A negative queue means unset. After SetSurface(Opaque) stores -1, the answer is 2000.
  if (renderQueue_ >= 0) return renderQueue_;
  return Surface() == SurfaceType::Transparent ? 3000 : 2000;
}

// ---------------------------------------------------------------- keywords

void Material::EnableKeyword(std::string_view keyword) {
  // The check keeps each keyword in the list once, however often it is enabled.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  // Removing a keyword that is not there changes nothing.
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

void Material::SetKeyword(std::string_view keyword, bool on) {
  if (on) {
    EnableKeyword(keyword);
  } else {
    DisableKeyword(keyword);
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
