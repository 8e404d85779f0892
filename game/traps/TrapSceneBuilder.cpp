/*
 * Creates the trap manager and the trap objects from the content, then attaches explosive prop
 * placers to the matching levels. Nothing is switched on here: the manager receives the full lists
 * with its active counts untouched.
 */
#include "game/traps/TrapSceneBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/Level.h"
#include "game/level/LevelSystem.h"
#include "game/traps/LevelExplosiveProps.h"
#include "game/traps/TrapContent.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapManager.h"

namespace game {

TrapManager& TrapSceneBuilder::Build(engine::Scene& scene, const TrapContent& content) {
  auto& manager = scene.CreateObject("TrapManager").AddComponent<TrapManager>();
  // Built switched off, so no trap wakes (and mounts itself) before the manager decides.
  engine::GameObject& root = scene.CreateObject("Traps");
  root.SetActive(false);
  for (const TrapTemplateSettings& settings : content.traps) {
    TrapManager::TrapTypeData data;
    data.trapType = settings.trapType;
    const engine::ObjectTemplate* tmpl = content.TrapTemplate(settings.trapType);
    // A type without a template still gets an entry, with an empty list.
    for (int i = 0; tmpl && i < settings.count; ++i) {
      engine::GameObject& object = scene.Instantiate(*tmpl, &root.transform());
      object.SetName(settings.templateName + "_" + std::to_string(i));
      // Each trap is switched off by itself, so switching the root on below wakes none of them.
      object.SetActive(false);
      if (auto* trap = object.GetComponent<TrapController>()) data.traps.emplace_back(trap);
    }
    manager.trapTypeList.push_back(std::move(data));
  }
  root.SetActive(true);

  if (auto* levels = scene.FindObjectOfType<LevelSystem>(true)) {
    for (const auto& ref : levels->_AllLevels) {
      Level* level = ref.Get();
      if (!level) continue;
      for (const LevelPropSettings& props : content.levelProps) {
        if (props.levelName != level->levelName) continue;
        auto& placer = level->gameObject().AddComponent<LevelExplosiveProps>();
        // Settings and content are kept by pointer, so the content must outlive the levels and its
        // list must not be resized.
        placer.settings = &props;
        placer.content = &content;
        // The first entry naming the level wins; later ones with the same name are ignored.
        break;
      }
    }
  }
  return manager;
}

}  // namespace game
