#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Scene.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenBaseGameState.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/GameTestSupport.h"

namespace uitest {

// A scene with the registry, the game manager, the screen manager and the screens a test adds
// in `screens` (built inside the scene load, switched off, grouped by their canvas), and the UI
// manager last when `withUiManager`. Haptics are recorded.
class UiScene : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  engine::RecordingHapticsBackend haptics;
  engine::ScopedHapticsBackend scopedHaptics{haptics};
  engine::Scene scene;
  game::GameManager* game = nullptr;
  game::ScreenManager* screens = nullptr;
  bool withUiManager = true;
  std::function<void(engine::Scene&)> build;

  void Build() {
    scene.Load([this](engine::Scene& s) {
      assets.AddRegistry(s);
      game = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
      screens = &s.CreateObject("ScreenManager").AddComponent<game::ScreenManager>();
      if (build) build(s);
      if (withUiManager) s.CreateObject("UIManager").AddComponent<game::UIManager>();
    });
  }

  engine::GameObject& Canvas(engine::Scene& s, const std::string& name) {
    engine::GameObject& c = s.CreateObject(name);
    c.AddComponent<engine::Canvas>();
    c.SetActive(false);
    return c;
  }

  // A full-canvas screen of type T with an image, registered in its canvas's group.
  template <class T>
  T& Screen(engine::Scene& s, engine::GameObject& canvas, const std::string& name) {
    engine::GameObject& o = s.CreateObject(name, &canvas.transform());
    o.AddComponent<engine::RectTransform>().FillParent();
    o.AddComponent<engine::Image>();
    T& screen = o.AddComponent<T>();
    o.SetActive(false);
    if constexpr (std::is_base_of_v<game::ScreenBase, T>) {
      GroupFor(screens->canvasScreenGroups, canvas).Screens.emplace_back(&screen);
    } else {
      GroupFor(screens->canvasScreenGroupsGameSate, canvas).Screens.emplace_back(&screen);
    }
    return screen;
  }

 private:
  template <class Group>
  static Group& GroupFor(std::vector<Group>& groups, engine::GameObject& canvas) {
    for (Group& g : groups) {
      if (g.Canvas.Get() == &canvas) return g;
    }
    groups.push_back({&canvas, {}});
    return groups.back();
  }
};

}  // namespace uitest
