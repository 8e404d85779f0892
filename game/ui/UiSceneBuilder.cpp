#include "game/ui/UiSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/FailScreen.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/HomeScreen.h"
#include "game/ui/HudManager.h"
#include "game/ui/PauseMenuKey.h"
#include "game/ui/PauseScreen.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/TransitioningScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiContent.h"
#include "game/ui/WinScreen.h"

namespace game {

namespace {

using Type = UiContent::ScreenType;

template <class T>
T* Ref(engine::GameObject& screen, const UiContent::Screen& def, const char* field) {
  auto it = def.refs.find(field);
  if (it == def.refs.end()) return nullptr;
  engine::GameObject* element = FindInSubtree(screen, it->second);
  return element ? element->GetComponent<T>() : nullptr;
}

}  // namespace

void ApplyScreenSettings(ScreenPanel& panel, const UiContent::Screen& def) {
  panel.m_OpenEffects = def.openEffects;
  panel.m_CloseEffects = def.closeEffects;
  panel.m_pauseGame = def.pauseGame;
  panel.m_Fading = def.fading;
  panel.m_FadeDuration = def.fadeDuration;
  panel.m_Bouncing = def.bouncing;
  panel.m_Bounce = def.bounce;
  panel.m_BounceDuration = def.bounceDuration;
  panel.m_hasDifferentOpenSound = def.hasDifferentOpenSound;
  panel.m_OpenSound = def.openSound;
  panel.m_hasDifferentCloseSound = def.hasDifferentCloseSound;
  panel.m_CloseSound = def.closeSound;
}

namespace {

ScreenBase& AddOverlay(engine::GameObject& object, const UiContent::Screen& def) {
  ScreenBase* screen = nullptr;
  switch (def.type) {
    case Type::TransitionScreen: {
      auto& t = object.AddComponent<TransitionScreen>();
      t.defaultFadeInDuration = def.defaultFadeInDuration;
      t.defaultHoldDuration = def.defaultHoldDuration;
      t.defaultFadeOutDuration = def.defaultFadeOutDuration;
      t.transitionImage = Ref<engine::Image>(object, def, "transitionImage");
      screen = &t;
      break;
    }
    case Type::PauseScreen: {
      auto& p = object.AddComponent<PauseScreen>();
      p.m_ResumeButton = Ref<engine::Button>(object, def, "m_ResumeButton");
      p.m_QuitButton = Ref<engine::Button>(object, def, "m_QuitButton");
      screen = &p;
      break;
    }
    default:
      screen = &object.AddComponent<ScreenBase>();
      break;
  }
  screen->m_Screen = def.screen;
  ApplyScreenSettings(*screen, def);
  return *screen;
}

ScreenBaseGameState& AddStateScreen(engine::GameObject& object, const UiContent::Screen& def) {
  ScreenBaseGameState* screen = nullptr;
  switch (def.type) {
    case Type::HomeScreen: {
      auto& h = object.AddComponent<HomeScreen>();
      h._playButton = Ref<engine::Button>(object, def, "_playButton");
      screen = &h;
      break;
    }
    case Type::WinScreen: {
      auto& w = object.AddComponent<WinScreen>();
      w.m_NextLevel = Ref<engine::Button>(object, def, "m_NextLevel");
      screen = &w;
      break;
    }
    case Type::FailScreen: {
      auto& f = object.AddComponent<FailScreen>();
      f.m_RetryButton = Ref<engine::Button>(object, def, "m_RetryButton");
      screen = &f;
      break;
    }
    case Type::RewardScreen:
      screen = &object.AddComponent<RewardScreen>();
      break;
    case Type::TransitioningScreen:
      screen = &object.AddComponent<TransitioningScreen>();
      break;
    default:
      screen = &object.AddComponent<ScreenBaseGameState>();
      break;
  }
  screen->m_Screen = def.state;
  ApplyScreenSettings(*screen, def);
  return *screen;
}

}  // namespace

engine::GameObject& BuildCanvas(engine::Scene& scene, const UiContent& content, const std::string& name,
                                int sortingOrder) {
  engine::GameObject& canvasObject = scene.CreateObject(name);
  canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
  scaler.SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(content.referenceResolution);
  scaler.SetMatchWidthOrHeight(content.matchWidthOrHeight);
  return canvasObject;
}

void BuildScreens(engine::Scene& scene, const UiContent& content) {
  engine::EventSystem::Of(scene);
  auto& screens = scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
  scene.CreateObject("HudManager").AddComponent<HudManager>();

  for (const UiContent::CanvasDef& c : content.canvases) {
    engine::GameObject& canvasObject = BuildCanvas(scene, content, c.name, c.sortingOrder);

    ScreenManager::CanvasScreenGroup overlays{&canvasObject, {}};
    ScreenManager::CanvasScreenGroupGameState states{&canvasObject, {}};
    for (const UiContent::Screen& def : c.screens) {
      engine::GameObject& object = def.layout.Build(scene, &canvasObject.transform());
      if (def.overlay) {
        overlays.Screens.emplace_back(&AddOverlay(object, def));
      } else {
        states.Screens.emplace_back(&AddStateScreen(object, def));
      }
      for (HUDBottomMenuSelection* tab : object.GetComponentsInChildren<HUDBottomMenuSelection>(true)) {
        tab->settings = content.bottomMenu;
      }
      object.SetActive(false);
    }
    canvasObject.SetActive(false);
    if (!overlays.Screens.empty()) screens.canvasScreenGroups.push_back(std::move(overlays));
    if (!states.Screens.empty()) screens.canvasScreenGroupsGameSate.push_back(std::move(states));
  }

  engine::GameObject& managerObject = scene.CreateObject("UIManager");
  auto& key = managerObject.AddComponent<PauseMenuKey>();
  if (const UiContent::Screen* pause = content.FindScreen(Type::PauseScreen)) key.pauseStates = pause->pauseStates;
  managerObject.AddComponent<UIManager>();
}

}  // namespace game
