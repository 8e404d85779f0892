/*
 * Picks the talent a draw unlocks and paces the highlight shown before the reveal. Choose makes
 * the pick; TalentHighlightHop takes the picked place as its target and hands out hops through
 * Next. It reads no clock and adds up the waits it returned, so the caller has to sit through each
 * wait before asking again.
 */
#include "game/perks/TalentDraw.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "game/perks/TalentData.h"

namespace game {

namespace {
// Past this share of the hopping the highlight starts to settle on the chosen card.
constexpr float kSettleFrom = 0.8f;
constexpr float kSettleChanceStart = 0.1f;
constexpr float kSettleChanceGrowth = 0.6f;
// It stops early when the next slow hop would overrun the hopping's length.
constexpr float kEndMarginHops = 1.5f;
}  // namespace

std::optional<std::size_t> TalentDraw::Choose(const std::vector<const TalentData*>& locked,
                                              const TalentDrawSettings& settings, engine::Random& random) {
  if (locked.empty()) return std::nullopt;
  if (locked.size() == 1) return 0;
  struct Weighted {
    std::size_t index;
    float weight;
  };
  std::vector<Weighted> weighted;
  float total = 0.0f;
  for (std::size_t i = 0; i < locked.size(); ++i) {
    if (!locked[i]) continue;
    const float w = settings.Weight(locked[i]->rarity);
    if (w <= 0.0f) continue;
    weighted.push_back({i, w});
    total += w;
  }
  if (weighted.empty() || total <= 0.0f) {
    return static_cast<std::size_t>(random.Range(0, static_cast<int>(locked.size())));
  }
  // Weights of 50, 30 and 4 make a total of 84; a roll of 60 passes the first sum, 50, and stops
  // at the second, 80.
  const float r = random.Range(0.0f, total);
  float sum = 0.0f;
  for (const Weighted& w : weighted) {
    sum += w.weight;
    if (r <= sum) return w.index;
  }
  return weighted.back().index;
}

// A count of 0 becomes 1 and a target past the last card is pulled back to it, so both stay usable
// as indices.
TalentHighlightHop::TalentHighlightHop(std::size_t count, std::size_t target, const TalentDrawSettings& settings,
                                       const engine::AnimationCurve& speedCurve, engine::Random& random)
    : count_(std::max<std::size_t>(count, 1)),
      target_(std::min(target, std::max<std::size_t>(count, 1) - 1)),
      settings_(settings),
      curve_(speedCurve),
      random_(random) {
  current_ = static_cast<std::size_t>(random_.Range(0, static_cast<int>(count_)));
}

// Rolls again until the card differs from the current one; with a single card that would never
// end, hence the check on count_.
std::size_t TalentHighlightHop::NewIndex() const {
  std::size_t next = static_cast<std::size_t>(random_.Range(0, static_cast<int>(count_)));
  while (count_ > 1 && next == current_) next = static_cast<std::size_t>(random_.Range(0, static_cast<int>(count_)));
  return next;
}

std::optional<TalentHighlightHop::Hop> TalentHighlightHop::Next() {
  if (done_) return std::nullopt;
  const float duration = settings_.animationDuration;
  if (waited_) {
    // The wait handed out last time is counted only now, when the caller comes back.
    elapsed_ += lastWait_;
    if (lastProgress_ > kSettleFrom) {
      // At progress 0.9, halfway through the settling stretch, the chance is 0.1 + 0.6 × 0.5 =
      // 0.4.
      const float settle = kSettleChanceStart +
                           kSettleChanceGrowth * std::min((lastProgress_ - kSettleFrom) / (1.0f - kSettleFrom), 1.0f);
      current_ = random_.Value() < settle ? target_ : NewIndex();
      if (elapsed_ > duration - kEndMarginHops * settings_.finalSpeed) {
        done_ = true;
        return std::nullopt;
      }
    } else {
      current_ = NewIndex();
    }
  }
  if (elapsed_ >= duration) {
    done_ = true;
    return std::nullopt;
  }
  const float progress = duration > 0.0f ? elapsed_ / duration : 1.0f;
  const float eased = std::clamp(curve_.Evaluate(progress), 0.0f, 1.0f);
  // An eased value of 0.5 with speeds 0.05 and 0.3 gives a wait of 0.175 seconds.
  lastWait_ = settings_.initialSpeed + (settings_.finalSpeed - settings_.initialSpeed) * eased;
  lastProgress_ = progress;
  waited_ = true;
  return Hop{current_, lastWait_};
}

}  // namespace game
