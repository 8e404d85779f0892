#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameStates.h"
#include "game/economy/ResourceType.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/HudButton.h"
#include "game/ui/SettingToggleButton.h"
#include "game/ui/TrainBarHud.h"
#include "game/ui/eHud.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::content {
class Field;
}

namespace game {

// One element of a screen layout in content/ui/*.json: its rectangle within its parent (on the
// 1080×1920 reference canvas), what it draws, whether it is a button, the game component it
// carries, and its children. Components name the elements they use by name, looked up in the
// element's own subtree; the loader checks that each such name exists there exactly once.
struct UiElement {
  struct ImageDef {
    std::string sprite;
    glm::vec4 color{1.0f};
    engine::Image::Type type = engine::Image::Type::Simple;
    bool raycastTarget = true;
    bool preserveAspect = false;
  };
  struct TextDef {
    std::string text;
    int fontSize = 36;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool bold = false;
    bool wordWrap = true;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.8f};
    float outlineWidth = 0.0f;  // canvas units; 0: no rim
  };
  struct ButtonDef {
    bool interactable = true;
    bool colorTint = true;
    // A touch button (UIButton) that shrinks to scaleRatio while held.
    bool scaleFx = false;
    float scaleRatio = 0.9f;
  };
  struct CanvasGroupDef {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  struct HudButtonDef {
    HudButton::ButtonType type = HudButton::ButtonType::custom;
    bool hideOnPause = false;
    eScreen screenToShow = eScreen::None;
    eScreen screenToHide = eScreen::None;
    eHud hudToShow = eHud::Settings;
    eHud hudToHide = eHud::Settings;
  };
  struct TabDef {
    HudButtonDef button;
    HUDBottomMenuSelection::eHudBottomSelectionType menuType = HUDBottomMenuSelection::eHudBottomSelectionType::MainMap;
    std::string menuIconSprite;
    std::string menuIcon, lockIcon, selectionIndicator, bgIcon, notification;  // element names
  };
  struct ToggleDef {
    SettingToggleButton::Setting setting = SettingToggleButton::Setting::Sound;
    std::string icon;  // element name; the element's own image when empty
    std::string onSprite, offSprite;
    glm::vec4 onColor{1.0f};
    glm::vec4 offColor{1.0f};
  };
  struct CounterDef {
    ResourceType resourceType = ResourceType::Coins;
    std::string text;  // element name; the element's own text when empty
    std::string icon;  // element name: gets the resource's icon; none when empty
    bool hasBounce = true;
    bool hideIfNull = false;
    // Coins of this resource fly to this counter (the head-up display's counters).
    bool flyTarget = false;
  };
  // A HUD panel (HudBase) shown and hidden by identity.
  struct HudDef {
    eHud hud = eHud::Settings;
    bool hideOnPause = false;
  };
  // A bar: a slider whose fill element stretches from the left to the value.
  struct SliderDef {
    std::string fill;  // element name
  };
  struct ProfileDef {
    std::string xpBar, xpText, levelText;  // element names
  };
  struct TrainBarDef {
    TrainBarHud::Bar bar = TrainBarHud::Bar::Health;
    std::string slider, text;  // element names
  };
  // The wave strip: this element is the viewport, `content` holds the markers.
  struct StripDef {
    std::string content;
    float centreDuration = 0.4f;
  };
  // Children in a row (HorizontalLayoutGroup); with fitWidth the element grows with them.
  struct RowDef {
    float spacing = 0.0f;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool fitWidth = false;
  };
  struct LevelDef {
    std::string name;
    std::string picture;  // sprite
  };
  // The home screen's level carousel (LevelUISelection): one item per level, built from `item`
  // (whose parts are named by island, picture, lock and title), and one dot per level under
  // `dots`, built from `dot`.
  struct CarouselDef {
    std::string viewport, content, next, previous, dots, currentBG, previousBG;  // element names
    std::string indicatorOn = "Circle";
    std::string indicatorOff = "Ring";
    float scrollDuration = 0.25f;
    std::vector<UiElement> item;  // one element
    std::vector<UiElement> dot;   // one element
    std::string island, picture, lock, title;
    std::vector<LevelDef> levels;
    std::string file, levelsPath;  // where the list of levels is, for messages
  };

  std::string name;
  bool active = true;
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};
  std::optional<ImageDef> image;
  std::optional<TextDef> text;
  std::optional<ButtonDef> button;
  std::optional<CanvasGroupDef> canvasGroup;
  std::optional<HudButtonDef> hudButton;
  std::optional<TabDef> tab;
  std::optional<ToggleDef> settingToggle;
  std::optional<CounterDef> resourceCounter;
  std::optional<HudDef> hud;
  std::vector<GameStates> hudStates;  // shown only in these states (HudStateGroup) when not empty
  bool hasHudStates = false;
  std::optional<SliderDef> slider;
  std::optional<ProfileDef> playerLevel;
  std::optional<TrainBarDef> trainBar;
  std::optional<StripDef> waveStrip;
  std::optional<RowDef> row;
  std::optional<CarouselDef> levelCarousel;
  std::vector<UiElement> children;

  // Reads an element and its children; every problem goes to the field's diagnostics.
  // `fillByDefault` makes the rectangle cover its parent unless the element says otherwise.
  static UiElement Load(const engine::content::Field& field, bool fillByDefault = false);

  // The element of that name in this subtree (itself included), depth first; and how many
  // elements carry that name.
  const UiElement* Find(std::string_view elementName) const;
  int Count(std::string_view elementName) const;
  // Reports `field` unless exactly one element of this subtree has that name, and, with
  // `needs` ("image", "text", "button", "slider"), that element has that part.
  bool CheckReference(const engine::content::Field& field, std::string_view elementName,
                      std::string_view needs = {}) const;

  // Builds the element and its children under `parent`, with their components wired.
  engine::GameObject& Build(engine::Scene& scene, engine::Transform* parent) const;

 private:
  void BuildCarousel(engine::Scene& scene, engine::GameObject& object, const CarouselDef& carousel) const;
};

// The object of that name in the subtree of `root` (itself included), depth first, inactive
// ones too; none when there is none.
engine::GameObject* FindInSubtree(engine::GameObject& root, std::string_view name);

}  // namespace game
