/*
 * Runs the talent screen: fills a grid with pooled cards, sells draws for coins and plays the
 * animation of each draw. Start builds the cards, while OnEnable and OnDisable hold the
 * subscriptions to the button, the coins and the game state. A press on the button reaches
 * DrawCard, which settles the purchase in one go and then starts DrawSequence, a coroutine that
 * hops, reveals and finishes in EndDraw. _isAnimating ties these together: it refuses a second
 * draw and hides the button until EndDraw clears it. CheckAffordability derives the button's look
 * from coins, cards and that flag, so it is called after a change to one of them.
 */
#include "game/perks/TalentCardSelectionScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/IScreenManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/perks/TalentCard.h"
#include "game/perks/TalentDraw.h"
#include "game/perks/TalentsData.h"
#include "game/services/HapticManager.h"
#include "game/services/PoolManager.h"
#include "game/services/RunTally.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr float kFadeInDuration = 0.5f;
constexpr float kRevealPunch = 0.15f;
constexpr float kRevealPunchDuration = 0.4f;
const glm::vec4 kUnaffordableText{1.0f};

// The scene references are optional, so a missing object is skipped and callers need no check of
// their own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void TalentCardSelectionScreen::Awake() {
  ScreenBase::Awake();
  SetShown(_highlightImage, false);
  SetShown(_DrawAnimation, false);
}

void TalentCardSelectionScreen::Start() { BuildCards(); }

void TalentCardSelectionScreen::OnEnable() {
  // The handler captures this, so the subscription is kept in a member and dropped in OnDisable. A
  // press while the screen is disabled then starts nothing.
  if (engine::Button* button = _OnDrawButton.Get()) drawClick_ = button->OnClick().Subscribe([this] { DrawCard(); });
  coins_ = ResourcesManager::OnCurrencyChange.Subscribe([this](ResourceType type) {
    if (type == ResourceType::Coins) CheckAffordability();
  });
  // The screen belongs to the home screen: it goes when the level starts.
  state_ = GameManager::OnGameStateChange.Subscribe([this](GameStates state) {
    // IsClosing keeps a second state change during the closing from asking for the hide again.
    if (state != GameStates::Idle && IsOpen() && !IsClosing()) {
      ScreenRequests::HideScreen(scene(), eScreen::CardSelection);
    }
  });
  // On an enable that comes before Start there are no cards yet; BuildCards then sets them up
  // itself.
  if (built_) RefreshAllCards();
  CheckAffordability();
}

void TalentCardSelectionScreen::OnDisable() {
  drawClick_.Reset();
  coins_.Reset();
  state_.Reset();
  // A draw cut short is already paid for and saved; only its showing ends.
  if (_isAnimating) EndDraw();
}

void TalentCardSelectionScreen::OpenScreen(const ScreenParameters& parameters) {
  ScreenBase::OpenScreen(parameters);
  if (engine::Text* info = _InfoText.Get()) info->SetText(infoHint);
  ActivateTalentSelectionScreen();
}

void TalentCardSelectionScreen::ActivateTalentSelectionScreen() {
  engine::CanvasGroup& group = GetCanvasGroup();
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // An earlier fade is ended first, or two tweens would write the same alpha. The new one starts
  // from the group's present alpha.
  tweens.Kill(group);
  engine::CanvasGroup* g = &group;
  tweens
      .Float(
          group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, kFadeInDuration)
      .SetUpdate(true);
}

// ---------------------------------------------------------------- cards

void TalentCardSelectionScreen::BuildCards() {
  _talentsData = DataManager::GetTalentsData();
  if (!_talentsData) return;
  PoolManager* pools = PoolManager::IsInstanceNull() ? nullptr : PoolManager::Instance();
  // Cards of an earlier build go back to the pool before the list is cleared, because the list
  // holds the references needed to return them.
  for (const engine::Ref<TalentCard>& ref : _allTalentCards) {
    if (TalentCard* card = ref.Get(); card && pools) pools->BackToPool(card->gameObject(), ePoolItem::TalentCard);
  }
  _allTalentCards.clear();
  engine::GameObject* parent = _contentParent.Get();
  // Without a parent or a pool nothing is spawned and built_ keeps its value, so on a first build
  // the button stays visible as if talents were left.
  if (!parent || !pools) return;
  for (const TalentData& talent : _talentsData->GetAllTalents()) {
    engine::GameObject* object = pools->SpawnObject(ePoolItem::TalentCard);
    TalentCard* card = object ? object->GetComponent<TalentCard>() : nullptr;
    if (!card) continue;
    object->transform().SetParent(&parent->transform(), false);
    card->Initialize(&talent, _talentsData);
    // Assigned anew on each build, since a card from the pool may still carry the callback of an
    // earlier use.
    card->onTapped = [this](const TalentData& t) { ShowInfo(t); };
    _allTalentCards.emplace_back(card);
  }
  LayOut();
  // Above the cards.
  if (engine::GameObject* highlight = _highlightImage.Get()) {
    if (highlight->transform().Parent() == &parent->transform()) highlight->transform().SetAsLastSibling();
  }
  built_ = true;
  CheckAffordability();
}

// Places cards row by row around the parent's centre. With 10 cards, 4 columns and the default
// sizes, the step is 252 by 278 and there are (10 + 3) / 4 = 3 rows. Card 0 lands at (-1.5 * 252,
// 1 * 278) = (-378, 278). Card 8 opens the last row, which holds 2 cards, at (-0.5 * 252, -1 *
// 278) = (-126, -278).
void TalentCardSelectionScreen::LayOut() {
  const int n = static_cast<int>(_allTalentCards.size());
  // At least one column, as cols is a divisor below.
  const int cols = std::max(columns, 1);
  const int rows = (n + cols - 1) / cols;
  const glm::vec2 step = cellSize + spacing;
  for (int i = 0; i < n; ++i) {
    TalentCard* card = _allTalentCards[static_cast<std::size_t>(i)].Get();
    if (!card) continue;
    const int col = i % cols;
    const int row = i / cols;
    // The last row, when short, is centred too.
    const int inRow = std::min(cols, n - row * cols);
    engine::RectTransform& rect = engine::RectTransform::Of(card->gameObject());
    rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(cellSize);
    rect.SetAnchoredPosition({(static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * step.x,
                              (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * step.y});
    card->transform().SetLocalScale(glm::vec3(1.0f));
  }
}

void TalentCardSelectionScreen::RefreshAllCards() {
  for (const engine::Ref<TalentCard>& ref : _allTalentCards) {
    if (TalentCard* card = ref.Get()) card->RefreshDisplay();
  }
}

// Keeps the order of the cards. Cards without talent data are left out, so DrawCard can
// dereference the data of each card it gets.
std::vector<TalentCard*> TalentCardSelectionScreen::GetLockedCards() const {
  std::vector<TalentCard*> out;
  for (const engine::Ref<TalentCard>& ref : _allTalentCards) {
    if (TalentCard* card = ref.Get(); card && card->TalentData() && !card->IsUnlocked()) out.push_back(card);
  }
  return out;
}

std::vector<TalentCard*> TalentCardSelectionScreen::GetUnlockedCards() const {
  std::vector<TalentCard*> out;
  for (const engine::Ref<TalentCard>& ref : _allTalentCards) {
    if (TalentCard* card = ref.Get(); card && card->IsUnlocked()) out.push_back(card);
  }
  return out;
}

// The suffix follows the talent's state at the time of the call. The reveal calls this after the
// unlock, so a talent just bought shows without it.
void TalentCardSelectionScreen::ShowInfo(const TalentData& talent) {
  engine::Text* info = _InfoText.Get();
  if (!info) return;
  std::string text = TalentCard::DisplayName(talent.name) + ": " + talent.description;
  if (!talent.isUnlocked()) text += " (locked)";
  info->SetText(text);
}

// ---------------------------------------------------------------- buying

bool TalentCardSelectionScreen::CanDraw() const {
  // Asked also before the screen first opened and made its cards.
  const TalentsData* talents = _talentsData ? _talentsData : DataManager::GetTalentsData();
  return ResourcesManager::AreResourcesAvailable(ResourceType::Coins, settings.price) && talents &&
         !talents->AreAllTalentUnlocked();
}

// Coins and locked talents act separately: too few coins leave the button visible but unusable,
// while no locked card, or a running draw, hides it. The price text is rewritten on each call and
// so follows settings.price.
void TalentCardSelectionScreen::CheckAffordability() {
  const bool affordable = ResourcesManager::AreResourcesAvailable(ResourceType::Coins, settings.price);
  for (const engine::Ref<engine::Graphic>& ref : _GreyScale) {
    if (engine::Graphic* g = ref.Get()) g->SetGreyScale(affordable ? 0.0f : 1.0f);
  }
  const glm::vec4 color = affordable ? _TargetColor : kUnaffordableText;
  if (engine::Text* name = _TextName.Get()) name->SetColor(color);
  if (engine::Text* amount = _AmountText.Get()) {
    amount->SetColor(color);
    amount->SetText(std::to_string(settings.price));
  }
  if (engine::Button* button = _OnDrawButton.Get()) {
    button->SetInteractable(affordable);
    // Before the cards exist it is not known whether anything is left to unlock.
    const bool anyLocked = !built_ || !GetLockedCards().empty();
    button->gameObject().SetActive(anyLocked && !_isAnimating);
  }
}

// The checks are repeated here rather than left to the button's state, because the method is
// public and can be called without a press.
void TalentCardSelectionScreen::DrawCard() {
  if (_isAnimating || !IsOpen()) return;
  std::vector<TalentCard*> locked = GetLockedCards();
  // Nothing to unlock, or too few coins: no draw, and nothing paid.
  if (locked.empty() || !ResourcesManager::AreResourcesAvailable(ResourceType::Coins, settings.price)) return;
  _AllLocekdCards.assign(locked.begin(), locked.end());

  std::vector<const TalentData*> talents;
  for (TalentCard* card : locked) talents.push_back(card->TalentData());
  // talents and locked run in parallel, so the chosen index fits both. If the draw yields no
  // choice, the first locked card is taken.
  const std::size_t chosen = TalentDraw::Choose(talents, settings, scene().random()).value_or(0);
  const TalentData& talent = *talents[chosen];

  // Paid and saved at once: the animation that follows only shows what was bought.
  ResourcesManager::RemoveResources(ResourceType::Coins, settings.price);
  talent.setUnlocked(true);
  engine::Prefs::Store().Save();
  RunTally::Count("talentsBought");
  // Raised after the save, so listeners find the talent unlocked and the coins already taken.
  OnTalentUnlocked.Raise(talent);

  // Set before CheckAffordability, which reads it to hide the button for the length of the
  // animation.
  _isAnimating = true;
  CheckAffordability();
  // A sequence left from an earlier draw would call EndDraw in the middle of this one.
  StopSequence(draw_);
  draw_ = StartSequence(DrawSequence(std::move(locked), chosen));
}

// Copies the card's anchored position, which counts from the parent and the anchors. The highlight
// therefore lands on the card only if it has the same parent and matching anchors.
void TalentCardSelectionScreen::PlaceHighlight(const TalentCard& card) {
  engine::GameObject* highlight = _highlightImage.Get();
  if (!highlight) return;
  const auto* from = card.gameObject().GetComponent<engine::RectTransform>();
  if (!from) return;
  engine::RectTransform& to = engine::RectTransform::Of(*highlight);
  to.SetAnchoredPosition(from->AnchoredPosition());
}

// The vector is taken by value so that the coroutine owns it; a reference to DrawCard's local
// would dangle after the first wait.
engine::Sequence TalentCardSelectionScreen::DrawSequence(std::vector<TalentCard*> locked, std::size_t chosen) {
  // The cards stay for the screen's life (they are the pool's and only go back when rebuilt).
  TalentCard* target = locked[chosen];
  if (_highlightImage) {
    SetShown(_highlightImage, true);
    TalentHighlightHop hop(locked.size(), chosen, settings, _speedCurve, scene().random());
    // Each step names a position in locked, not in the full grid, and how long to stay there. The
    // loop ends when the hop has no step left.
    while (auto h = hop.Next()) {
      PlaceHighlight(*locked[h->index]);
      co_await engine::WaitRealtime(h->wait);
    }
    PlaceHighlight(*target);
  }

  // The reveal.
  SetShown(_DrawAnimation, true);
  // The drawn card has been unlocked since the press but is redrawn only now, so the hopping does
  // not give the result away.
  target->RefreshDisplay();
  if (TalentCard* showcase = _TalentCard.Get()) {
    showcase->Initialize(target->TalentData(), _talentsData);
    engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
    engine::Transform& t = showcase->transform();
    // Earlier tweens on the showcase are ended before its scale is read, because the punch is a
    // share of that scale: 0.15 at scale 1.
    tweens.Kill(t, true);
    tweens.PunchScale(t, t.LocalScale() * kRevealPunch, kRevealPunchDuration, 1, 1.0f).SetUpdate(true);
  }
  if (target->TalentData()) {
    if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(target->TalentData()->activationSoundFX);
    ShowInfo(*target->TalentData());
  }
  HapticManager::Haptic(engine::HapticKind::Success);
  co_await engine::WaitRealtime(settings.revealHold);
  // The highlight goes after revealHold while the showcase stays for revealDuration more, so the
  // reveal lasts the sum of both.
  SetShown(_highlightImage, false);
  co_await engine::WaitRealtime(settings.revealDuration);
  EndDraw();
}

// Shared by the normal end of the sequence and by OnDisable. The flag must be cleared before
// CheckAffordability, or the button would stay hidden.
void TalentCardSelectionScreen::EndDraw() {
  SetShown(_DrawAnimation, false);
  SetShown(_highlightImage, false);
  _isAnimating = false;
  RefreshAllCards();
  CheckAffordability();
}

}  // namespace game
