/*
 * Builds the canvas that holds the repair, perk and weapon panels and hands them to a RoomManager
 * by filling its public fields. The helpers stack up: Element makes a sized child object, Label
 * and Picture put text or an image on it, and Panel and ButtonRow combine these into the shared
 * layout. Panels start inactive, and the perk and weapon rows start empty, with only the repair
 * button made in full.
 */
#include "game/rooms/RoomPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rooms/RoomManager.h"

namespace game {

namespace {

using engine::GameObject;

// Portrait layout size: the sizes and offsets below are in these canvas units, not screen pixels.
constexpr glm::vec2 kReference{1080.0f, 1920.0f};
constexpr glm::vec4 kPanelColor{0.075f, 0.15f, 0.23f, 0.95f};
constexpr glm::vec4 kButtonColor{1.0f, 0.69f, 0.13f, 1.0f};
constexpr glm::vec4 kInk{0.23f, 0.13f, 0.0f, 1.0f};

GameObject& Element(engine::Scene& scene, GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at) {
  GameObject& element = scene.CreateObject(name, &parent.transform());
  auto& rect = engine::RectTransform::Of(element);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return element;
}

// Text ignores raycasts, so a tap on a button's label reaches the image behind it.
engine::Text& Label(GameObject& element, const char* text, int size, bool bold, glm::vec4 color = glm::vec4(1.0f)) {
  auto& t = element.AddComponent<engine::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetBold(bold);
  t.SetColor(color);
  t.SetAlignment(engine::TextAnchor::MiddleCenter);
  t.SetRaycastTarget(false);
  return t;
}

// Pass sliced for sprites stretched to a new shape, so that their corners keep their proportions.
engine::Image& Picture(GameObject& element, const char* sprite, glm::vec4 color, bool sliced = false) {
  auto& image = element.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  if (sliced) image.SetType(engine::Image::Type::Sliced);
  return image;
}

// A panel over the lower part of the screen, above the joystick's reach, with its title and a
// line of text under it.
GameObject& Panel(engine::Scene& scene, GameObject& canvas, const char* name, const char* title, const char* line,
                  engine::Text** lineText = nullptr) {
  GameObject& panel = Element(scene, canvas, name, glm::vec2(980.0f, 620.0f), glm::vec2(0.0f, 420.0f));
  auto& rect = engine::RectTransform::Of(panel);
  // Both anchors sit on the bottom centre, so the size stays fixed instead of stretching with the
  // canvas. With the pivot on the bottom edge, the offset of 420 is where the panel begins, and
  // its height of 620 takes it up to 1040.
  rect.SetAnchors(glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f));
  rect.SetPivot(glm::vec2(0.5f, 0.0f));
  Picture(panel, "Rounded", kPanelColor, true);
  Label(Element(scene, panel, "Title", glm::vec2(900.0f, 100.0f), glm::vec2(0.0f, 230.0f)), title, 72, true);
  engine::Text& text = Label(Element(scene, panel, "Line", glm::vec2(900.0f, 70.0f), glm::vec2(0.0f, 150.0f)), line, 44,
                             false, glm::vec4(0.85f, 0.9f, 1.0f, 1.0f));
  // Only the repair panel asks for its line, which RoomManager keeps so that the text can change
  // later.
  if (lineText) *lineText = &text;
  panel.SetActive(false);
  return panel;
}

// The layout group places the children, so buttons added here need no position. Three of them
// share 880 units, the 940 of the row less two gaps of 30.
GameObject& ButtonRow(engine::Scene& scene, GameObject& panel, const char* name) {
  GameObject& row = Element(scene, panel, name, glm::vec2(940.0f, 320.0f), glm::vec2(0.0f, -110.0f));
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.SetSpacing(30.0f);
  layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  return row;
}

}  // namespace

void BuildRoomPanels(engine::Scene& scene, RoomManager& rooms) {
  GameObject& canvas = scene.CreateObject("RoomUI");
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(5);
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(kReference);
  // Weighs width and height equally, so screens of another shape scale by a compromise between the
  // two.
  scaler.SetMatchWidthOrHeight(0.5f);

  engine::Text* repairLine = nullptr;
  GameObject& repair = Panel(scene, canvas, "RepairStation", "Repair station", "Patch up the train", &repairLine);
  GameObject& repairButton =
      Element(scene, repair, "RepairButton", glm::vec2(560.0f, 180.0f), glm::vec2(0.0f, -110.0f));
  auto& button = repairButton.AddComponent<engine::Button>();
  button.SetTargetGraphic(&Picture(repairButton, "Pill", kButtonColor, true));
  // The icon spans -230 to -110 and the label -100 to 220, which leaves 10 units between them.
  auto& icon = Picture(Element(scene, repairButton, "Icon", glm::vec2(120.0f, 120.0f), glm::vec2(-170.0f, 0.0f)),
                       "icon_room_repair", glm::vec4(1.0f));
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);
  Label(Element(scene, repairButton, "Label", glm::vec2(320.0f, 120.0f), glm::vec2(60.0f, 0.0f)), "Repair", 72, true,
        kInk);
  // No click handler is attached here; the manager only receives the button.
  rooms.repairStationUI = &repair;
  rooms.repairButton = &button;
  rooms.repairLine = repairLine;

  GameObject& perks = Panel(scene, canvas, "PerkSelection", "Lucky find", "Take one of the perks");
  rooms.perkSelectionUI = &perks;
  rooms.perkButtonParent = &ButtonRow(scene, perks, "PerkButtons");

  GameObject& weapons = Panel(scene, canvas, "WeaponSelection", "Armory", "Take a weapon for the road");
  rooms.weaponSelectionUI = &weapons;
  rooms.weaponButtonParent = &ButtonRow(scene, weapons, "WeaponButtons");
}

}  // namespace game
