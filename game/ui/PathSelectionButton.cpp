/*
 * Fills one path card and passes its press on to the level manager. The parts are looked up once,
 * by whichever of waking, ShowPath or SetSelected comes first, and a part that is not there is
 * simply left out of the later work. ShowPath throws the old rows away and builds new ones from
 * the path's rooms. A press does not touch the highlight: the card changes only when SetSelected
 * is called.
 */
#include "game/ui/PathSelectionButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/level/LevelManager.h"
#include "game/level/PathData.h"
#include "game/level/RoomController.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomDefinition.h"
#include "game/ui/UiLayout.h"

namespace game {

namespace {

using engine::GameObject;

// Layout of a room row, in canvas units of the reference screen.
constexpr float kRowHeight = 118.0f;
constexpr float kRowWidth = 290.0f;
// The icon takes the left 96 of the row's 290 units; the text beside it gets 290 - 96 - 12 = 182.
constexpr float kIconSize = 96.0f;

GameObject& Element(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at) {
  GameObject& element = parent.scene().CreateObject(name, &parent.transform());
  auto& rect = engine::RectTransform::Of(element);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return element;
}

engine::Text& Line(GameObject& element, const std::string& text, int size, bool bold, glm::vec4 color) {
  auto& t = element.AddComponent<engine::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetBold(bold);
  t.SetColor(color);
  t.SetWordWrap(false);
  t.SetAlignment(engine::TextAnchor::MiddleLeft);
  t.SetRaycastTarget(false);
  return t;
}

// What a room without a fight gives, in a word or two.
std::string Promise(RoomType type) {
  switch (type) {
    case RoomType::Repair:
      return "Repairs";
    case RoomType::Lucky:
      return "A perk";
    case RoomType::Mystery:
      return "Who knows?";
    case RoomType::Armory:
      return "A weapon";
    // Other types get an empty line; ShowPath asks only about rooms without a fight.
    default:
      return "";
  }
}

}  // namespace

void PathSelectionButton::Awake() { FindParts(); }

// The flag is set before the search, so a part that is missing is not looked for again on later
// calls. Its reference stays empty, which is why each use of a part checks it first.
void PathSelectionButton::FindParts() {
  if (partsFound_) return;
  partsFound_ = true;
  // A button assigned from outside is kept; the object's own is only the fallback.
  if (!m_Button) m_Button = gameObject().GetComponent<engine::Button>();
  if (GameObject* name = FindInSubtree(gameObject(), kPathName)) name_ = name->GetComponent<engine::Text>();
  roomsHolder_ = FindInSubtree(gameObject(), kRooms);
  selected_ = FindInSubtree(gameObject(), kSelected);
}

void PathSelectionButton::OnEnable() {
  if (engine::Button* button = m_Button.Get()) click_ = button->OnClick().Subscribe([this] { Press(); });
}

void PathSelectionButton::OnDisable() { click_.Reset(); }

void PathSelectionButton::Press() {
  // Only the index goes out. The selection screen listens to OnPathSelected and then sets the
  // highlight of all its buttons, so two cards do not have to know of each other.
  if (!LevelManager::IsInstanceNull()) LevelManager::Instance()->SelectPath(pathIndex);
}

void PathSelectionButton::SetSelected(bool selected) {
  FindParts();
  if (GameObject* highlight = selected_.Get()) highlight->SetActive(selected);
}

void PathSelectionButton::ShowPath(const PathData* path) {
  // The screen may fill the button before the button's object has first been switched on.
  FindParts();
  if (engine::Text* name = name_.Get()) name->SetText(path ? path->pathName : std::string());
  rows_ = 0;
  GameObject* holder = roomsHolder_.Get();
  if (!holder) return;
  // The old rows go at once from view (their destruction waits for the end of the step).
  for (engine::Transform* child : holder->transform().Children()) {
    child->gameObject().SetActive(false);
    scene().Destroy(child->gameObject());
  }
  // This comes after the clearing, so calling with no path empties the card: no name, no rows and
  // a row count of 0.
  if (!path) return;

  const RoomDefinition* definitions = DataManager::GetRoomDefinition();
  for (const RoomData* room : path->rooms) {
    // An empty entry takes no row, so the rooms after it move up without a gap.
    if (!room || rows_ >= kMaxRows) continue;
    // The offset is the middle of the row, counted down from the holder's top: the first row lies
    // at -59, the second at -177, the third at -295.
    GameObject& row = Element(*holder, "Room", glm::vec2(kRowWidth, kRowHeight),
                              glm::vec2(0.0f, -kRowHeight * (static_cast<float>(rows_) + 0.5f)));
    auto& rect = engine::RectTransform::Of(row);
    // Anchored to the top centre, so the offsets above do not depend on the holder's height.
    rect.SetAnchors(glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f));

    GameObject& icon =
        Element(row, "Icon", glm::vec2(kIconSize), glm::vec2(-kRowWidth * 0.5f + kIconSize * 0.5f, 0.0f));
    auto& image = icon.AddComponent<engine::Image>();
    // The icon and the name can both be absent, either with no definitions at all or with none for
    // this type. The name then falls back to the enum's own name.
    const std::string* sprite = definitions ? definitions->GetRoomIcon(room->roomType) : nullptr;
    image.SetSprite(sprite ? *sprite : std::string());
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);

    // Measured from the row's centre: the icon ends at -49, and a text 182 wide centred on 56
    // begins at -35, which leaves a gap of 14.
    const float textX = kIconSize * 0.5f + 8.0f;
    const glm::vec2 textSize{kRowWidth - kIconSize - 12.0f, 48.0f};
    const std::string* typeName = definitions ? definitions->GetRoomName(room->roomType) : nullptr;
    Line(Element(row, "Type", textSize, glm::vec2(textX, 22.0f)), typeName ? *typeName : EnumName(room->roomType), 38,
         true, glm::vec4(1.0f));
    if (room->IsCombatRoom()) {
      Line(Element(row, "Difficulty", textSize, glm::vec2(textX, -24.0f)), EnumName(room->roomDifficulty), 34, true,
           RoomController::DifficultyColor(room->roomDifficulty));
    } else {
      Line(Element(row, "Promise", textSize, glm::vec2(textX, -24.0f)), Promise(room->roomType), 34, false,
           glm::vec4(0.8f, 0.88f, 1.0f, 1.0f));
    }
    // Raised only once a row is built, as it is both the place of the next row and the count
    // reported by RowCount.
    ++rows_;
  }
}

}  // namespace game
