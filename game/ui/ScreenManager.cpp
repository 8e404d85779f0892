/*
 * Opens, closes and looks up two separate families of screens: overlays known by eScreen and
 * screens tied to a game state. Each family is a list of canvas groups holding screens, and most
 * operations exist once for each. Calls that open or close work on a copy of the list, while the
 * lookups read the groups directly. The current-screen fields are a record that some of these
 * methods update, not what decides which screen is open.
 */
#include "game/ui/ScreenManager.h"

#include "engine/core/GameObject.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenBaseGameState.h"

namespace game {

namespace {

// Screens in group order, copied first: opening and closing run game code that may change them.
template <class Group, class Screen>
std::vector<engine::Ref<Screen>> AllScreens(const std::vector<Group>& groups) {
  // References are copied, not plain pointers, and each loop asks Get() again at its turn, so an
  // entry that has become empty meanwhile is skipped.
  std::vector<engine::Ref<Screen>> out;
  for (const Group& g : groups) {
    for (const auto& s : g.Screens) out.push_back(s);
  }
  return out;
}

}  // namespace

void ScreenManager::ShowScreen(eScreen screen, bool closeOtherScreens, const ScreenParameters& parameters) {
  for (const auto& ref : AllScreens<CanvasScreenGroup, ScreenBase>(canvasScreenGroups)) {
    ScreenBase* s = ref.Get();
    if (!s || s->m_Screen != screen) continue;
    // The others are closed only after a match is found, so asking for a screen that is in no
    // group leaves the open ones alone. They close before the wanted one opens.
    if (closeOtherScreens) {
      for (const auto& other : AllScreens<CanvasScreenGroup, ScreenBase>(canvasScreenGroups)) {
        if (ScreenBase* o = other.Get(); o && o->m_Screen != screen) o->CloseScreen();
      }
    }
    // A screen still on its way out does not count as open: it is opened anew, where a fully open
    // one is only told of the repeated request.
    if (s->IsOpen() && !s->IsClosing()) {
      s->OnShowWhileOpen(parameters);
      continue;
    }
    s->OpenScreen(parameters);
  }
}

void ScreenManager::ShowScreen(GameStates screen, bool closeOtherGameStateScreens, bool closeOtherScreens,
                               const ScreenParameters& parameters) {
  for (const auto& ref : AllScreens<CanvasScreenGroupGameState, ScreenBaseGameState>(canvasScreenGroupsGameSate)) {
    ScreenBaseGameState* s = ref.Get();
    if (!s || s->m_Screen != screen) continue;
    if (closeOtherGameStateScreens) {
      for (const auto& other :
           AllScreens<CanvasScreenGroupGameState, ScreenBaseGameState>(canvasScreenGroupsGameSate)) {
        if (ScreenBaseGameState* o = other.Get(); o && o->m_Screen != screen) o->CloseScreen();
      }
    }
    // This flag concerns the overlays; the one above it concerns the screens of other game states.
    // Either can be used alone.
    if (closeOtherScreens) HideAllScreens();
    // Unlike the overlay version, this opens the screen without asking whether it is open already.
    s->OpenScreen(parameters);
  }
}

void ScreenManager::HideScreen(eScreen screen, bool closeOtherScreens) {
  // With the flag set, all overlays close, the named one among them, so no search for it is
  // needed.
  if (closeOtherScreens) {
    HideAllScreens();
    return;
  }
  for (const auto& ref : AllScreens<CanvasScreenGroup, ScreenBase>(canvasScreenGroups)) {
    if (ScreenBase* s = ref.Get(); s && s->m_Screen == screen) s->CloseScreen();
  }
}

void ScreenManager::HideScreen(GameStates screen, bool closeOtherScreens) {
  if (closeOtherScreens) {
    HideAllScreens();
    return;
  }
  for (const auto& ref : AllScreens<CanvasScreenGroupGameState, ScreenBaseGameState>(canvasScreenGroupsGameSate)) {
    if (ScreenBaseGameState* s = ref.Get(); s && s->m_Screen == screen) s->CloseScreen();
  }
}

void ScreenManager::HideAllScreens() {
  for (const auto& ref : AllScreens<CanvasScreenGroup, ScreenBase>(canvasScreenGroups)) {
    if (ScreenBase* s = ref.Get()) s->CloseScreen();
  }
  // Cleared after the loop, once every overlay has been told to close.
  m_CurrentScreen = eScreen::None;
}

void ScreenManager::HideAllScreensGameState(GameStates keep) {
  for (const auto& ref : AllScreens<CanvasScreenGroupGameState, ScreenBaseGameState>(canvasScreenGroupsGameSate)) {
    // Screens of the kept state are passed over, not opened: if theirs is closed, it stays closed.
    if (ScreenBaseGameState* s = ref.Get(); s && s->m_Screen != keep) s->CloseScreen();
  }
}

// The argument is ignored: an open overlay in whichever group counts. The call also writes
// m_CurrentScreen, to the first open overlay in group order or to None, so it is more than a
// query.
bool ScreenManager::AnyScreensActiveInGroup(eScreen /*screen*/) {
  for (const CanvasScreenGroup& g : canvasScreenGroups) {
    for (const auto& ref : g.Screens) {
      if (ScreenBase* s = ref.Get(); s && s->IsOpen()) {
        m_CurrentScreen = s->m_Screen;
        return true;
      }
    }
  }
  m_CurrentScreen = eScreen::None;
  return false;
}

bool ScreenManager::AnyScreensActiveInGroup(GameStates /*screen*/) {
  for (const CanvasScreenGroupGameState& g : canvasScreenGroupsGameSate) {
    for (const auto& ref : g.Screens) {
      if (ScreenBaseGameState* s = ref.Get(); s && s->IsOpen()) {
        m_CurrentScreenGameState = s->m_Screen;
        return true;
      }
    }
  }
  // With none open, the recorded game-state screen keeps its last value, where the overlay version
  // resets its own.
  return false;
}

bool ScreenManager::IsCanvasActive(eScreen screen) const {
  for (const CanvasScreenGroup& g : canvasScreenGroups) {
    for (const auto& ref : g.Screens) {
      // The first screen with this identity decides, through the canvas of its group. The result
      // tells whether that canvas is active, not whether the screen is open, and a group without a
      // canvas gives false.
      if (ScreenBase* s = ref.Get(); s && s->m_Screen == screen) {
        const engine::GameObject* canvas = g.Canvas.Get();
        return canvas && canvas->ActiveInHierarchy();
      }
    }
  }
  return false;
}

ScreenBase* ScreenManager::GetScreen(eScreen screen) const {
  for (const CanvasScreenGroup& g : canvasScreenGroups) {
    for (const auto& ref : g.Screens) {
      // The first match in group order is returned whether it is open or not; ShowScreen, by
      // contrast, acts on all matches.
      if (ScreenBase* s = ref.Get(); s && s->m_Screen == screen) return s;
    }
  }
  return nullptr;
}

ScreenBaseGameState* ScreenManager::GetScreen(GameStates screen) const {
  for (const CanvasScreenGroupGameState& g : canvasScreenGroupsGameSate) {
    for (const auto& ref : g.Screens) {
      if (ScreenBaseGameState* s = ref.Get(); s && s->m_Screen == screen) return s;
    }
  }
  return nullptr;
}

}  // namespace game
