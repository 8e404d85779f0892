/*
 * Drives the perk choice in a booted, playing game, from the screen opening to the perk being
 * counted in the catalogue. A tap only starts a card's delay, so the tests step the game for
 * kChoice seconds before they read usage counts, the open flag and the pause state. Level-ups and
 * the room's chest are then followed into the same selection screen, including the case where
 * nothing is left to offer. Each game test boots its own PerkGame, so usage counts used up in one
 * do not reach the next. The last test needs no game: it parses a small layout and compares the
 * problems reported.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/event/Subscription.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerLevelPanel.h"
#include "game/economy/ResourcesManager.h"
#include "game/perks/PerkChest.h"
#include "game/perks/PerkUICard.h"
#include "game/services/RunTally.h"
#include "game/ui/UiLayout.h"
#include "tests/game/perks/PerkGame.h"

using game::GameStates;
using game::PerkType;

namespace {

// Empty references are skipped, so the pointers can be used without a null check, but the result
// may then be shorter than the screen's own list. Tests that index it check the size first or know
// how many cards to expect. Fetch the cards anew for each choice.
std::vector<game::PerkUICard*> Cards(game::PerkSelectionScreen& screen) {
  std::vector<game::PerkUICard*> out;
  for (const auto& ref : screen.currentPerkCards) {
    if (game::PerkUICard* c = ref.Get()) out.push_back(c);
  }
  return out;
}

void Tap(game::PerkUICard& card) { card.selectButton->Press(); }

// Seconds that cover a card's selection delay.
constexpr double kChoice = 0.3;

}  // namespace

TEST(PerkSelection, ItShowsThreeDifferentPerksPausesTheGameAndTheChoiceTakesThePerkAndResumes) {
  // The level is started by default, so the pause seen below comes from the screen and not from a
  // game that was never running.
  perktest::PerkGame game;
  ASSERT_EQ(game.State(), GameStates::Playing);
  game.ShowSelection();
  game::PerkSelectionScreen& screen = game.Selection();
  ASSERT_TRUE(screen.IsOpen());
  EXPECT_EQ(game.State(), GameStates::Paused);
  EXPECT_TRUE(game::GameManager::isGamePause);
  const std::vector<game::PerkUICard*> cards = Cards(screen);
  // An assertion that stops the test, since cards[1] is used further down.
  ASSERT_EQ(cards.size(), 3u);
  std::set<PerkType> shown;
  for (game::PerkUICard* c : cards) {
    shown.insert(c->currentPerk);
    EXPECT_TRUE(game.Catalogue().IsPerkAvailable(c->currentPerk));
    EXPECT_EQ(c->perkTitle->GetText(), game::PerkUICard::DisplayTitle(game::EnumName(c->currentPerk)));
    EXPECT_EQ(c->perkIcon->Sprite(), game.Catalogue().GetPerkIcon(c->currentPerk));
  }
  // The set drops duplicates, so three entries mean that three different perks were shown.
  EXPECT_EQ(shown.size(), 3u);

  std::vector<PerkType> selected;
  // The handler writes to `selected` by reference. `selected` is declared first and so outlives
  // the subscription.
  engine::Subscription sub =
      game::PerkSelectionScreen::OnPerkSelected.Subscribe([&](PerkType p) { selected.push_back(p); });
  // Copied before the tap, so that the checks made after the screen has closed do not read the
  // card again.
  const PerkType chosen = cards[1]->currentPerk;
  Tap(*cards[1]);
  // The card bounces first: the perk is taken a moment later, the game still paused meanwhile.
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(chosen), 0);
  game.StepFor(kChoice);
  // Comparing the whole list also catches a second event for the same choice.
  EXPECT_EQ(selected, std::vector<PerkType>{chosen});
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(chosen), 1);
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(game.State(), GameStates::Playing);
  EXPECT_FALSE(game::GameManager::isGamePause);
}

TEST(PerkSelection, WithTwoPerksLeftItShowsTwoCardsAndWithNoneItClosesAtOnceWithoutPausing) {
  perktest::PerkGame game;
  // Every perk is used up first and these two are set back to 0, which leaves two candidates for a
  // screen that otherwise shows three cards.
  game.OnlyAvailable({PerkType::FireBullet, PerkType::Revive});
  game.ShowSelection();
  std::set<PerkType> shown;
  for (game::PerkUICard* c : Cards(game.Selection())) shown.insert(c->currentPerk);
  EXPECT_EQ(shown, (std::set<PerkType>{PerkType::FireBullet, PerkType::Revive}));
  // This choice closes the screen, so the second half starts from a running game again.
  Tap(*Cards(game.Selection())[0]);
  game.StepFor(kChoice);

  // The perk that was not chosen above still has a use left, so the catalogue has to be emptied
  // once more.
  game.UseUpEveryPerk();
  int nothing = 0, selected = 0;
  engine::Subscription a = game::PerkSelectionScreen::OnNothingToOffer.Subscribe([&] { ++nothing; });
  engine::Subscription b = game::PerkSelectionScreen::OnPerkSelected.Subscribe([&](PerkType) { ++selected; });
  game.ShowSelection();
  EXPECT_FALSE(game.Selection().IsOpen());
  // With no candidates exactly one of the two events fires: the empty offer is announced once, and
  // no perk is reported as selected. No step is needed, as all this happens inside ShowSelection.
  EXPECT_EQ(nothing, 1);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(game.State(), GameStates::Playing);
  EXPECT_FALSE(game::GameManager::isGamePause);
}

TEST(PerkSelection, ASecondTapBeforeTheFirstCardTakesItsPerkTakesNothing) {
  perktest::PerkGame game;
  game.ShowSelection();
  const std::vector<game::PerkUICard*> cards = Cards(game.Selection());
  ASSERT_EQ(cards.size(), 3u);
  const PerkType first = cards[0]->currentPerk, second = cards[2]->currentPerk;
  Tap(*cards[0]);
  Tap(*cards[0]);  // the chosen card takes no more taps
  // Three steps fall inside the first card's delay, so the tap on the other card arrives while a
  // choice is already under way.
  game.Step(3);
  Tap(*cards[2]);
  // Well beyond kChoice, so that a second choice that was only late would still be counted here.
  // The first perk must stand at 1, not 2, after its double tap, and the other at 0.
  game.StepFor(1.0);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(first), 1);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(second), 0);
}

TEST(PerkSelection, TheKeysOneToThreeChooseTheCards) {
  perktest::PerkGame game;
  game.ShowSelection();
  const PerkType third = Cards(game.Selection())[2]->currentPerk;
  engine::Input& input = engine::Input::Of(game.scene());
  // The key is held for a single step and then released, so that the step sees it go down and the
  // ones that follow see no key held.
  input.SetKey(engine::Key::Num3, true);
  game.Step();
  input.SetKey(engine::Key::Num3, false);
  game.StepFor(kChoice);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(third), 1);
  EXPECT_FALSE(game.Selection().IsOpen());
}

// Several levels in one gain: one choice per level, one after another, and the game resumes only
// after the last.
TEST(PerkSelection, EachLevelOfOneGainGetsItsOwnChoiceOneAfterAnother) {
  perktest::PerkGame game;
  game::RunTally tally;
  // Makes the local tally the one the game counts into. It is declared after `tally`, so it ends
  // before the tally it refers to.
  game::ScopedRunTally scoped(tally);
  // The first three levels of the shipped table need 10, 20 and 34: 70 gives three levels at once
  // when the experience beyond each threshold is kept back, so give them one by one in a single
  // frame.
  game::PlayerLevelPanel* panel = game.scene().FindObjectOfType<game::PlayerLevelPanel>();
  ASSERT_NE(panel, nullptr) << "the playing screen shows the player's level";
  // Index 1 is the second level's entry. With its need set to 0, the 10 experience that completes
  // the first level completes the second too, which gives two level-ups from one gain.
  game::DataManager::GetGameData()->XpPerLevelsList[1].xpNeeded = 0;  // a gap: level 2 comes with level 1
  game::ResourcesManager::AddResources(game::ResourceType::XP, 10.0f);
  EXPECT_EQ(tally.Get("levelUps"), 2);
  // Two level-ups ask for two choices: one is on the screen already and the other waits, so 2 - 1
  // = 1 is pending.
  EXPECT_EQ(game.Selection().PendingRequests(), 1);

  int choices = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // In the second round nothing has called for the screen again: the waiting request must have
    // reopened it during the first round's steps.
    ASSERT_TRUE(game.Selection().IsOpen());
    EXPECT_EQ(game.State(), GameStates::Paused);
    Tap(*Cards(game.Selection())[0]);
    game.StepFor(kChoice);
    ++choices;
  }
  EXPECT_FALSE(game.Selection().IsOpen());
  EXPECT_EQ(game.State(), GameStates::Playing);
  EXPECT_EQ(tally.Get("perkOffers"), 2);
  EXPECT_EQ(tally.Get("perksChosen"), choices);
}

TEST(PerkSelection, ThePlayerLevelPanelOnThePlayingScreenShowsTheLevelAndTheExperience) {
  perktest::PerkGame game;
  game::PlayerLevelPanel* panel = game.scene().FindObjectOfType<game::PlayerLevelPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->levelText->GetText(), "LVL 1");
  // The text is read with no step in between, so the panel has to follow the resource change
  // itself.
  game::ResourcesManager::AddResources(game::ResourceType::XP, 4.0f);
  EXPECT_EQ(panel->xpText->GetText(), "4/10");
  // 4 + 7 = 11 passes the 10 needed, so the level rises and the choice pauses the game within this
  // call.
  game::ResourcesManager::AddResources(game::ResourceType::XP, 7.0f);
  EXPECT_EQ(game.State(), GameStates::Paused);  // the level-up's choice
  EXPECT_EQ(panel->levelText->GetText(), "LVL 2");
}

// The room's chest: the character walks in, the game pauses, the lid opens and the choice comes;
// when there is nothing left to offer the chest closes and the game goes on all the same.
TEST(PerkChest, ItOffersAChoiceAndEvenWithNothingToOfferTheGameDoesNotStayPaused) {
  perktest::PerkGame game;
  // The order matters, because both passes share one game and the second uses up every perk.
  for (bool nothing : {false, true}) {
    SCOPED_TRACE(nothing ? "nothing to offer" : "a choice");
    if (nothing) game.UseUpEveryPerk();
    // As the chest's template builds it: the lid is set before the chest wakes.
    const engine::ObjectTemplate tmpl("Chest", [](engine::GameObject& root) {
      engine::GameObject& lidObject = root.scene().CreateObject("Lid", &root.transform());
      auto& c = root.AddComponent<game::PerkChest>();
      c.chestLid = &lidObject;
      c.animationDuration = 0.5f;
    });
    engine::GameObject& object = game.scene().Instantiate(tmpl);
    auto& chest = *object.GetComponent<game::PerkChest>();
    engine::GameObject& lid = *chest.chestLid;
    chest.OpenChest();
    // The lid opens first, with the game paused.
    EXPECT_EQ(game.State(), GameStates::Paused);
    // Half of the 0.5 second animation, so the lid must be between its two end positions.
    game.StepFor(0.25);
    EXPECT_TRUE(chest.isOpening);
    const float angle = lid.transform().LocalEulerAngles().x;  // on its way to -90, read in [0, 360)
    // Closed reads as 0 and fully open as 270, so the bounds accept an angle strictly between the
    // two without fixing how the movement is eased.
    EXPECT_GT(angle, 271.0f);
    EXPECT_LT(angle, 359.0f);
    if (!nothing) {
      ASSERT_TRUE(game.StepUntil([&] { return game.Selection().IsOpen(); }, 1.0));
      EXPECT_TRUE(chest.isOpen);
      Tap(*Cards(game.Selection())[0]);
    }
    // Long enough for the card's delay in the first pass, and for the rest of the lid's movement
    // and the closing in the second.
    game.StepFor(1.0);
    EXPECT_FALSE(game.Selection().IsOpen());
    EXPECT_EQ(game.State(), GameStates::Playing);
    EXPECT_FALSE(chest.isOpen);
    game.scene().Destroy(object);
    game.Step();
  }
}

TEST(PlayerLevelLayout, ThePanelsElementsAreCheckedWhereTheLayoutNamesThem) {
  engine::content::ContentDiagnostics d;
  // "Fill" has an image but no text, so it serves as xpBar and fails as xpText. The field speed is
  // unknown and levelText is left out, which makes three problems. Loading reports them into the
  // same diagnostics that were given to Parse.
  const engine::content::ContentDocument doc = engine::content::ContentDocument::Parse(
      R"({"name": "Level", "playerLevel": {"xpBar": "Fill", "xpText": "Fill", "speed": 1},
          "children": [{"name": "Fill", "image": {"type": "Filled"}}]})",
      "content/ui/game.json", d);
  game::UiElement::Load(doc.Root());
  std::vector<std::string> issues;
  for (const auto& i : d.Issues()) issues.push_back(i.ToString());
  EXPECT_EQ(issues, (std::vector<std::string>{
                        "content/ui/game.json: playerLevel.speed: unknown field",
                        "content/ui/game.json: playerLevel.xpText: element \"Fill\" has no text",
                        "content/ui/game.json: playerLevel.levelText: missing (expected the name of an element of "
                        "\"Level\")",
                    }));
}
