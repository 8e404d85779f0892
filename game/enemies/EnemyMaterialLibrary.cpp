/*
 * Turns a content list of material descriptions into engine materials kept in a map by name. Load
 * builds one material per accepted entry and hands it to Add; Find and Has then answer by name
 * with shared, read-only access.
 */
#include "game/enemies/EnemyMaterialLibrary.h"

#include "engine/content/Field.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/enemies/KnownFields.h"

namespace game {

std::shared_ptr<const engine::Material> EnemyMaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

// Replaces a material already stored under the name. Load asks Has first, so among duplicates in
// content the first one stays.
void EnemyMaterialLibrary::Add(std::string name, std::shared_ptr<engine::Material> material) {
  materials_[std::move(name)] = std::move(material);
}

void EnemyMaterialLibrary::Load(const engine::content::Field& list) {
  for (const engine::content::Field& f : list.Items()) {
    RejectUnknownFields(f, {"name", "color", "emission", "smoothness", "metallic", "transparent", "outline"});
    const std::string name = f["name"].String();
    if (name.empty()) {
      if (f["name"].IsString()) f["name"].Error("must not be empty");
      continue;
    }
    // Checked before the material is built, so a repeated entry costs an error and leaves the
    // stored one untouched.
    if (Has(name)) {
      f["name"].Error("material \"" + name + "\" is defined twice (only the first is used)");
      continue;
    }
    auto material = std::make_shared<engine::Material>(name);
    material->SetBaseColor(f.Color("color", glm::vec4(1.0f)));
    // Emission is switched on only when the key is present.
    if (f.Has("emission")) {
      material->SetEmissionColor(f["emission"].Color());
      material->SetEmissionEnabled(true);
    }
    material->SetFloat("_Smoothness", f.Float("smoothness", 0.3f));
    material->SetFloat("_Metallic", f.Float("metallic", 0.0f));
    if (f.Bool("transparent", false)) material->SetSurface(engine::SurfaceType::Transparent);
    // A dark line around the model, so it stands off what is behind it.
    if (f.Bool("outline", false)) material->EnableKeyword(engine::RenderSettings::kOutlineKeyword);
    Add(name, std::move(material));
  }
}

}  // namespace game
