/*
 * Builds a sequence's timeline by adding items to its record in the owning TweenSystem. The
 * handle's methods first resolve the system and do nothing if it is gone. Those that take a time
 * validate it next, and then the record must still be open for building. Two cursors drive
 * placement: `duration` is the current end, where appended items go, and `lastStart` is where the
 * latest item began, which Join reuses. Failures are reported through Error and leave the timeline
 * unchanged, and the handle is returned so that calls can be chained.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// AddToSequence casts a plain int to this, and its callers pass 0, 1 and 2, so the order of the
// enumerators matters.
enum class Placement { Append, Join, Insert };
}  // namespace

// A dead handle gives null without an error, while a live record in the wrong state reports one.
// Once a sequence has a parent its length is already counted in the parent's duration, so it can't
// grow any more.
TweenSystem::Record* TweenSystem::Buildable(std::uint32_t index, std::uint32_t generation, const char* operation) {
  Record* seq = Lookup(index, generation);
  if (!seq) return nullptr;
  if (seq->kind != Kind::Sequence) {
    Error(std::string(operation) + ": not a sequence");
    return nullptr;
  }
  if (seq->locked || seq->started) {
    Error(std::string(operation) + ": the sequence has already started; build it before its first step");
    return nullptr;
  }
  if (seq->parent != kNone) {
    Error(std::string(operation) + ": the sequence is inside another sequence; build it before adding it");
    return nullptr;
  }
  return seq;
}

bool TweenSystem::ValidTime(float time, const char* operation) {
  if (std::isfinite(time) && time >= 0.0f) return true;
  Error(std::string(operation) + ": a time must be a finite number of seconds, at least 0; got " +
        std::to_string(time));
  return false;
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
  TweenSystem* s = System();
  if (s) s->AddToSequence(index_, generation_, tween, 0, "Append");
  return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
  TweenSystem* s = System();
  if (s) s->AddToSequence(index_, generation_, tween, 1, "Join");
  return *this;
}

TweenSequence& TweenSequence::Insert(float time, const Tween& tween) {
  TweenSystem* s = System();
  if (!s || !s->ValidTime(time, "Insert")) return *this;
  s->AddToSequence(index_, generation_, tween, 2, "Insert", time);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  TweenSystem* s = System();
  if (!s || !s->ValidTime(seconds, "AppendInterval")) return *this;
  if (auto* seq = s->Buildable(index_, generation_, "AppendInterval")) {
    // The pause counts as the latest item: with an end at 2, adding 0.5 moves the end to 2.5, and
    // a Join that follows starts at 2.
    seq->lastStart = seq->duration;
    seq->duration += seconds;
  }
  return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
  TweenSystem* s = System();
  if (!s || !s->ValidTime(seconds, "PrependInterval")) return *this;
  if (auto* seq = s->Buildable(index_, generation_, "PrependInterval")) {
    // Shifting the starts and both cursors by the same amount keeps later Append and Join calls in
    // line with the moved items.
    for (auto& item : seq->items) item.start += seconds;
    seq->lastStart += seconds;
    seq->duration += seconds;
  }
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  TweenSystem* s = System();
  if (!s) return *this;
  if (auto* seq = s->Buildable(index_, generation_, "AppendCallback")) {
    // A callback takes no time, so the end stays put and the next Append starts at the same
    // moment.
    seq->items.push_back({TweenSystem::kNone, seq->duration, std::move(callback), false});
    seq->lastStart = seq->duration;
  }
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> callback) {
  TweenSystem* s = System();
  if (!s || !s->ValidTime(time, "InsertCallback")) return *this;
  if (auto* seq = s->Buildable(index_, generation_, "InsertCallback")) {
    seq->items.push_back({TweenSystem::kNone, time, std::move(callback), false});
    seq->lastStart = time;
    seq->duration = std::max(seq->duration, static_cast<double>(time));
  }
  return *this;
}

void TweenSystem::AddToSequence(std::uint32_t index, std::uint32_t generation, const Tween& tween, int placement,
                                const char* operation, float time) {
  Record* seq = Buildable(index, generation, operation);
  if (!seq) return;
  // An index means something only within its own system, so the anchors must match before Lookup
  // may use it.
  if (tween.anchor_.lock() != anchor_) {
    Error(std::string(operation) + ": the tween is not a live tween of this system");
    return;
  }
  Record* child = Lookup(tween.index_, tween.generation_);
  if (!child) {
    Error(std::string(operation) + ": the tween is not a live tween of this system");
    return;
  }
  if (child == seq) {
    Error(std::string(operation) + ": a sequence can't contain itself");
    return;
  }
  if (child->parent != kNone) {
    Error(std::string(operation) + ": the tween is already inside a sequence");
    return;
  }
  if (child->started || child->position > 0.0 || child->delayElapsed > 0.0f) {
    Error(std::string(operation) + ": the tween has already started playing on its own");
    return;
  }
  if (child->loops < 0) {
    Error(std::string(operation) + ": a tween that loops forever can't be part of a sequence; it plays once");
    child->loops = 1;
  }
  double start = seq->duration;
  if (static_cast<Placement>(placement) == Placement::Join) start = seq->lastStart;
  if (static_cast<Placement>(placement) == Placement::Insert) start = time;
  // From here on AfterUpdate passes over the child, and the sequence's MoveChildren moves it
  // instead.
  child->parent = index;
  needsCompaction_ = true;  // its own entry in the active list goes
  seq->items.push_back({tween.index_, start, {}, false});
  seq->lastStart = start;
  // The child's delay and loops count towards the end. Appended at 1 with a delay of 0.5, a
  // duration of 0.25 and 2 loops, it moves the end to 1 + 0.5 + 0.5 = 2.
  seq->duration = std::max(seq->duration, start + Span(*child));
  // Without a target of its own, the sequence lives as long as the first target it animates.
  if (!seq->target.HasKey() && !seq->target.Tracked() && child->target.Tracked()) seq->target = child->target;
}

}  // namespace engine
