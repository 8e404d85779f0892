#pragma once

#include <optional>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "game/perks/TalentDrawSettings.h"

namespace engine {
class Random;
}

namespace game {

class TalentData;

// The two halves of a talent draw that do not need a screen.
namespace TalentDraw {

// Which of the locked talents a draw unlocks, as an index into `locked` (null entries are cards
// without a talent): none with no locked card; the only one without drawing a number; otherwise
// weighted by rarity, a card of weight 0 or less left out, and uniformly over all of them when
// no card has any weight.
std::optional<std::size_t> Choose(const std::vector<const TalentData*>& locked, const TalentDrawSettings& settings,
                                  engine::Random& random);

}  // namespace TalentDraw

// The highlight hopping over the locked cards before a reveal: quick hops at first, slower ones
// towards the end, each to a card other than the one it is on; near the end it lands on the
// chosen card more and more often, and it always ends there.
//
//   TalentHighlightHop hop(lockedCount, chosen, settings, curve, random);
//   while (auto h = hop.Next()) { show the highlight on card h->index; wait h->wait seconds; }
//   show the highlight on card `chosen`.
class TalentHighlightHop {
 public:
  struct Hop {
    std::size_t index;
    float wait;
  };

  // `count` locked cards (at least one), `target` the chosen one's place among them.
  TalentHighlightHop(std::size_t count, std::size_t target, const TalentDrawSettings& settings,
                     const engine::AnimationCurve& speedCurve, engine::Random& random);

  // The next card to show and how long it stays lit; none once the hopping is over.
  std::optional<Hop> Next();
  std::size_t Target() const { return target_; }
  float Elapsed() const { return elapsed_; }

 private:
  std::size_t NewIndex() const;

  std::size_t count_;
  std::size_t target_;
  TalentDrawSettings settings_;
  engine::AnimationCurve curve_;
  engine::Random& random_;
  std::size_t current_ = 0;
  float elapsed_ = 0.0f;
  float lastProgress_ = 0.0f;
  float lastWait_ = 0.0f;
  bool waited_ = false;
  bool done_ = false;
};

}  // namespace game
