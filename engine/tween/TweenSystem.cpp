/*
 * Plays timed changes to transforms and to values behind getters and setters, plus punches,
 * delayed calls and sequences built from other tweens. Creating a tween fills a pooled record and
 * lists it in `active_`; handles and list entries pair the slot index with a generation, so a
 * reused slot isn't mistaken for its former tween. Each frame AfterUpdate passes a time step to
 * Advance, which handles the delay and calls MoveTo to set the played position, write the value
 * and run callbacks. Sequences recurse from there through MoveChildren. A kill takes effect at
 * once, but while a BusyScope is open the slot is freed later.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {

namespace {

// As the full length of an endless loop, this makes the "reached the end" comparisons fail for any
// finite position, with no separate test.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Played time within this much of the end counts as the end, so sums of frame steps that fall
// a rounding error short still finish on the frame they should.
constexpr double kEndTolerance = 1e-6;

bool Finite(float v) { return std::isfinite(v); }

// Offset factor of a punch at eased progress u: keys 0, +1, −e·(1 − 1/N), +(1 − 2/N), … , 0
// with N = 2·vibrato peaks of linearly shrinking size, joined by half-cosine segments so the
// motion stops at each peak.
float PunchOffset(float u, int vibrato, float elasticity) {
  u = std::clamp(u, 0.0f, 1.0f);
  const int peaks = 2 * vibrato;
  const int segments = peaks + 1;
  // With vibrato 2 and elasticity 0.5 there are 4 peaks and 5 segments, and the keys are 0, 1,
  // -0.375, 0.5, -0.125, 0. Elasticity scales only the even, backward peaks.
  auto key = [&](int i) -> float {
    if (i <= 0 || i > peaks) return 0.0f;
    const float size = 1.0f - static_cast<float>(i - 1) / static_cast<float>(peaks);
    return (i % 2 == 1 ? 1.0f : -elasticity) * size;
  };
  const float x = u * static_cast<float>(segments);
  // At u = 1, x equals the segment count. Capping the index keeps the last segment with f = 1,
  // which lands exactly on the closing 0.
  const int i = std::min(static_cast<int>(x), segments - 1);
  const float f = x - static_cast<float>(i);
  const float s = (1.0f - std::cos(math::kPi * f)) / 2.0f;
  const float a = key(i);
  const float b = key(i + 1);
  return a + (b - a) * s;
}

}  // namespace

// Scopes nest when a callback calls back into the system. Only the outermost one frees slots,
// since the outer calls may still hold references to records.
TweenSystem::BusyScope::~BusyScope() {
  if (--system_.busy_ == 0) system_.FreeReleased();
}

TweenSystem::TweenSystem(Scene& scene) : SceneSystem(scene), anchor_(std::make_shared<detail::TweenAnchor>()) {
  anchor_->system = this;
}

TweenSystem::~TweenSystem() {
  // Handles that outlive the system read as invalid; no callback runs at teardown.
  anchor_->system = nullptr;
}

TweenSystem& TweenSystem::For(Scene& scene) { return scene.AddSystem<TweenSystem>(); }

// Errors don't throw or stop the game. The caller goes on with a corrected value or returns an
// empty handle, and the last message and the count stay readable.
void TweenSystem::Error(std::string message) {
  std::fprintf(stderr, "tween: %s\n", message.c_str());
  lastError_ = std::move(message);
  ++errorCount_;
}

// ---------------------------------------------------------------- creation

Tween TweenSystem::Create(Kind kind, const TweenTarget& target, float duration) {
  // The finiteness test comes first because NaN would pass a plain `< 0` comparison.
  if (!Finite(duration) || duration < 0.0f) {
    Error("a tween's duration must be a finite number of seconds, at least 0; got " + std::to_string(duration) +
          ", using 0");
    duration = 0.0f;
  }
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  // The reset below would wipe the generation, so it is carried over. Release has already raised
  // it for a reused slot, which is what invalidates handles to the former tween.
  const std::uint32_t generation = r.generation;
  std::vector<Item> items = std::move(r.items);  // keep the capacity
  items.clear();
  r = Record{};
  r.generation = generation;
  r.items = std::move(items);
  r.inUse = true;
  r.kind = kind;
  r.target = target;
  r.duration = duration;
  // Zero stands in for the reciprocal of a zero length. MoveTo and Apply branch on the duration
  // before they use it.
  r.invDuration = duration > 0.0f ? 1.0 / duration : 0.0;
  r.ease = defaultEase_;
  // Remembered for Stale, which ends a tween that has no tracked owner once the scene's load count
  // has changed.
  r.load = scene().LoadCount();
  active_.push_back({index, generation});
  return Handle(index);
}

Tween TweenSystem::Handle(std::uint32_t index) const {
  return Tween(std::weak_ptr<detail::TweenAnchor>(anchor_), index, records_[index].generation);
}

// The transform doubles as the target, so its lifetime and the per-target calls govern the tween
// unless the target is replaced.
Tween TweenSystem::TransformTween(Kind kind, Transform& transform, float duration) {
  Tween t = Create(kind, TweenTarget(transform), duration);
  records_[t.index_].transform = &transform;
  return t;
}

// Only the end value is stored here. The start is read in Begin, so whatever moves the transform
// during the delay is taken into account. The vector and colour kinds share one vec4 pair, and w
// stays 0 for three-component values.
Tween TweenSystem::Move(Transform& transform, const glm::vec3& end, float duration) {
  Tween t = TransformTween(Kind::Position, transform, duration);
  records_[t.index_].to = glm::vec4(end, 0.0f);
  return t;
}

Tween TweenSystem::MoveLocal(Transform& transform, const glm::vec3& end, float duration) {
  Tween t = TransformTween(Kind::LocalPosition, transform, duration);
  records_[t.index_].to = glm::vec4(end, 0.0f);
  return t;
}

Tween TweenSystem::Scale(Transform& transform, const glm::vec3& end, float duration) {
  Tween t = TransformTween(Kind::LocalScale, transform, duration);
  records_[t.index_].to = glm::vec4(end, 0.0f);
  return t;
}

Tween TweenSystem::Scale(Transform& transform, float end, float duration) {
  return Scale(transform, glm::vec3(end), duration);
}

Tween TweenSystem::Rotate(Transform& transform, const glm::quat& end, float duration) {
  Tween t = TransformTween(Kind::Rotation, transform, duration);
  // Normalized because slerp expects unit quaternions.
  records_[t.index_].qTo = glm::normalize(end);
  return t;
}

Tween TweenSystem::Rotate(Transform& transform, const glm::vec3& endEulerDegrees, float duration) {
  // The angles become a quaternion before anything is interpolated, and slerp takes the shorter
  // way round. From no rotation, an end of 270 degrees about one axis turns 90 degrees the other
  // way, and 360 degrees gives no motion.
  return Rotate(transform, math::Euler(endEulerDegrees), duration);
}

Tween TweenSystem::RotateLocal(Transform& transform, const glm::quat& end, float duration) {
  Tween t = TransformTween(Kind::LocalRotation, transform, duration);
  records_[t.index_].qTo = glm::normalize(end);
  return t;
}

Tween TweenSystem::RotateLocal(Transform& transform, const glm::vec3& endEulerDegrees, float duration) {
  return RotateLocal(transform, math::Euler(endEulerDegrees), duration);
}

Tween TweenSystem::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                              float elasticity) {
  Tween t = TransformTween(Kind::PunchScale, transform, duration);
  Record& r = records_[t.index_];
  // For a punch `to` is the offset at full strength, not an end value. Apply adds a share of it to
  // the start value, and that share is 0 at both ends, so the transform finishes where it began.
  r.to = glm::vec4(punch, 0.0f);
  if (vibrato < 1) {
    Error("a punch needs a vibrato of at least 1; got " + std::to_string(vibrato) + ", using 1");
    vibrato = 1;
  }
  // Written as a negated range test so that NaN fails it too. NaN then becomes 1, because clamp
  // can't bring it into range.
  if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
    Error("a punch's elasticity must be within 0 and 1; got " + std::to_string(elasticity) + ", clamping");
    elasticity = std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
  }
  r.vibrato = vibrato;
  r.elasticity = elasticity;
  return t;
}

Tween TweenSystem::PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
  Tween t = PunchScale(transform, punch, duration, vibrato, elasticity);
  // Switching the kind afterwards works because the start value isn't read until Begin, which by
  // then sees a position punch.
  records_[t.index_].kind = Kind::PunchPosition;
  return t;
}

// The getter may be empty. The tween then starts from 0 unless a start value was set.
Tween TweenSystem::Float(const TweenTarget& target, FloatGetter get, FloatSetter set, float end, float duration) {
  if (!set) {
    Error("a float tween needs a setter");
    // No record is created. The empty handle reads as invalid, so chained setters on it do
    // nothing.
    return {};
  }
  Tween t = Create(Kind::Float, target, duration);
  Record& r = records_[t.index_];
  r.getFloat = std::move(get);
  r.setFloat = std::move(set);
  r.to.x = end;
  return t;
}

Tween TweenSystem::Vector(const TweenTarget& target, VectorGetter get, VectorSetter set, const glm::vec3& end,
                          float duration) {
  if (!set) {
    Error("a vector tween needs a setter");
    return {};
  }
  Tween t = Create(Kind::Vector, target, duration);
  Record& r = records_[t.index_];
  r.getVector = std::move(get);
  r.setVector = std::move(set);
  r.to = glm::vec4(end, 0.0f);
  return t;
}

Tween TweenSystem::Color(const TweenTarget& target, ColorGetter get, ColorSetter set, const glm::vec4& end,
                         float duration) {
  if (!set) {
    Error("a colour tween needs a setter");
    return {};
  }
  Tween t = Create(Kind::Color, target, duration);
  Record& r = records_[t.index_];
  r.getColor = std::move(get);
  r.setColor = std::move(set);
  r.to = end;
  return t;
}

Tween TweenSystem::Fade(const TweenTarget& target, ColorGetter get, ColorSetter set, float endAlpha, float duration) {
  // Unlike the other value tweens a fade can't do without its getter: each write reads the current
  // colour and replaces only alpha, so red, green and blue stay free for other code to change.
  if (!get || !set) {
    Error("a fade needs a colour getter and setter");
    return {};
  }
  Tween t = Create(Kind::Fade, target, duration);
  Record& r = records_[t.index_];
  r.getColor = std::move(get);
  r.setColor = std::move(set);
  r.to.x = endAlpha;
  return t;
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> action, bool realTime, const TweenTarget& owner) {
  if (!action) {
    Error("a delayed call needs an action");
    return {};
  }
  // The wait is the tween's duration, not its delay, and the action is its completion callback.
  // Completing the tween early therefore runs the action at once, while killing it without
  // completing drops the action.
  Tween t = Create(Kind::Call, owner, seconds);
  Record& r = records_[t.index_];
  r.SetCallback(kOnComplete, std::move(action));
  r.realTime = realTime;
  r.ease = Ease::Linear;
  return t;
}

TweenSequence TweenSystem::Sequence(const TweenTarget& target) {
  Tween t = Create(Kind::Sequence, target, 0.0f);
  records_[t.index_].ease = Ease::Linear;  // a sequence's own timeline runs straight
  return TweenSequence(t);
}

// ---------------------------------------------------------------- lookup

const TweenSystem::Record* TweenSystem::Lookup(std::uint32_t index, std::uint32_t generation) const {
  if (index >= records_.size()) return nullptr;
  const Record& r = records_[index];
  if (!r.inUse || r.generation != generation || r.killed || r.dead || !Alive(r)) return nullptr;
  // A nested tween is only reachable while every sequence around it is. One killed ancestor, or
  // one whose target is gone, makes the handle read as invalid.
  for (std::uint32_t p = r.parent; p != kNone; p = records_[p].parent) {
    if (records_[p].killed || !Alive(records_[p])) return nullptr;
  }
  return &r;
}

TweenSystem::Record* TweenSystem::Find(const Tween& tween) {
  TweenSystem* s = tween.System();
  return s ? s->Lookup(tween.index_, tween.generation_) : nullptr;
}

TweenSystem::Record* TweenSystem::Lookup(std::uint32_t index, std::uint32_t generation) {
  // The cast only removes the const added on this line; the system itself is non-const here.
  return const_cast<Record*>(static_cast<const TweenSystem*>(this)->Lookup(index, generation));
}

// Separates two failures: an invalid handle gives null silently, while a valid tween inside a
// sequence also reports an error naming the operation.
TweenSystem::Record* TweenSystem::LookupTopLevel(std::uint32_t index, std::uint32_t generation, const char* operation) {
  Record* r = Lookup(index, generation);
  if (r && r->parent != kNone) {
    Error(std::string(operation) + ": the tween is inside a sequence; control the sequence instead");
    return nullptr;
  }
  return r;
}

// Applies only to tweens with neither a tracked target nor a tracked link. Nothing else would end
// them when the scene is loaded anew.
bool TweenSystem::Stale(const Record& r) const {
  return !r.target.Tracked() && !r.link.Tracked() && r.load != scene().LoadCount();
}

// ---------------------------------------------------------------- timing helpers

double TweenSystem::Full(const Record& r) const {
  // Counts all cycles but not the delay: three loops of 0.5 seconds give 1.5.
  if (r.loops < 0) return kInfinity;
  return r.duration * r.loops;
}

// Delay plus all cycles, with an endless loop counted as one cycle. A delay of 0.2 and three loops
// of 0.5 give 1.7; with -1 loops the result is 0.7.
double TweenSystem::Span(const Record& r) const { return r.delay + r.duration * std::max(r.loops, 1); }

// A curve, when set, takes precedence over the named ease.
float TweenSystem::Eased(const Record& r, float t) const {
  return r.curve ? r.curve->Evaluate(t) : ApplyEase(r.ease, t);
}

// ---------------------------------------------------------------- values

void TweenSystem::Capture(Record& r) {
  // A start value set beforehand is kept; otherwise the current value is read now.
  if (!r.fromSet) {
    switch (r.kind) {
      case Kind::Position: r.from = glm::vec4(r.transform->Position(), 0.0f); break;
      case Kind::LocalPosition:
      case Kind::PunchPosition: r.from = glm::vec4(r.transform->LocalPosition(), 0.0f); break;
      case Kind::LocalScale:
      case Kind::PunchScale: r.from = glm::vec4(r.transform->LocalScale(), 0.0f); break;
      case Kind::Rotation: r.qFrom = r.transform->Rotation(); break;
      case Kind::LocalRotation: r.qFrom = r.transform->LocalRotation(); break;
      case Kind::Float: r.from.x = r.getFloat ? r.getFloat() : 0.0f; break;
      case Kind::Vector: r.from = glm::vec4(r.getVector ? r.getVector() : glm::vec3(0.0f), 0.0f); break;
      case Kind::Color: r.from = r.getColor ? r.getColor() : glm::vec4(0.0f); break;
      case Kind::Fade: r.from.x = r.getColor().a; break;
      case Kind::Call:
      case Kind::Sequence: break;
    }
  }
  // Turns the offset into an absolute end, which needs the start to be known first: start 3 and
  // offset 2 give 5. It must run once per tween, as a second pass would add the start again. Begin
  // is the only caller here and marks the tween as started.
  if (r.relative) {
    if (r.kind == Kind::Rotation || r.kind == Kind::LocalRotation) {
      // Multiplying on the right makes the offset turn about the start rotation's own axes.
      r.qTo = r.qFrom * r.qTo;
    } else {
      r.to += r.from;
    }
  }
}

// Writes the start value straight to the target, without easing or callbacks. Punches, calls and
// sequences fall through to the default and write nothing.
void TweenSystem::WriteFrom(Record& r) {
  switch (r.kind) {
    case Kind::Position: r.transform->SetPosition(glm::vec3(r.from)); break;
    case Kind::LocalPosition: r.transform->SetLocalPosition(glm::vec3(r.from)); break;
    case Kind::LocalScale: r.transform->SetLocalScale(glm::vec3(r.from)); break;
    case Kind::Rotation: r.transform->SetRotation(r.qFrom); break;
    case Kind::LocalRotation: r.transform->SetLocalRotation(r.qFrom); break;
    case Kind::Float: r.setFloat(r.from.x); break;
    case Kind::Vector: r.setVector(glm::vec3(r.from)); break;
    case Kind::Color: r.setColor(r.from); break;
    case Kind::Fade: {
      glm::vec4 c = r.getColor();
      c.a = r.from.x;
      r.setColor(c);
      break;
    }
    default: break;
  }
}

// Computes the value from position and cycle alone rather than adding to the last one. Jumps and
// backward play therefore use the same code, and rounding doesn't build up from frame to frame.
void TweenSystem::Apply(Record& r) {
  if (r.kind == Kind::Call || r.kind == Kind::Sequence) return;
  const double d = r.duration;
  float t = 1.0f;
  // A zero-length tween shows the end of its last cycle. With two yoyo loops that is cycle 1,
  // played in reverse, so it ends on the start value.
  std::int64_t cycle = r.loops > 0 ? r.loops - 1 : 0;
  if (d > 0.0) {
    cycle = r.cycle;
    t = static_cast<float>(std::clamp((r.position - static_cast<double>(cycle) * d) * r.invDuration, 0.0, 1.0));
  }
  // Progress is mirrored before easing, so the way back retraces the way out. With a duration of
  // 0.5 and position 0.6, cycle 1 has t = 0.2, which becomes 0.8; InQuad then gives 0.64.
  if (r.loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0f - t;
  const float e = Eased(r, t);
  const glm::vec3 from3(r.from);
  const glm::vec3 to3(r.to);
  switch (r.kind) {
    // The eased fraction isn't clamped, so back and elastic eases can carry the value past its
    // end.
    case Kind::Position: r.transform->SetPosition(from3 + (to3 - from3) * e); break;
    case Kind::LocalPosition: r.transform->SetLocalPosition(from3 + (to3 - from3) * e); break;
    case Kind::LocalScale: r.transform->SetLocalScale(from3 + (to3 - from3) * e); break;
    case Kind::Rotation: r.transform->SetRotation(glm::slerp(r.qFrom, r.qTo, e)); break;
    case Kind::LocalRotation: r.transform->SetLocalRotation(glm::slerp(r.qFrom, r.qTo, e)); break;
    case Kind::PunchScale:
      r.transform->SetLocalScale(from3 + to3 * PunchOffset(e, r.vibrato, r.elasticity));
      break;
    case Kind::PunchPosition:
      r.transform->SetLocalPosition(from3 + to3 * PunchOffset(e, r.vibrato, r.elasticity));
      break;
    case Kind::Float: r.setFloat(r.from.x + (r.to.x - r.from.x) * e); break;
    case Kind::Vector: r.setVector(from3 + (to3 - from3) * e); break;
    case Kind::Color: r.setColor(r.from + (r.to - r.from) * e); break;
    case Kind::Fade: {
      glm::vec4 c = r.getColor();
      c.a = r.from.x + (r.to.x - r.from.x) * e;
      r.setColor(c);
      break;
    }
    case Kind::Call:
    case Kind::Sequence: break;
  }
}

// ---------------------------------------------------------------- playing

std::function<void()>& TweenSystem::Record::CallbackFor(Callback which) {
  switch (which) {
    case kOnStart: return onStart;
    case kOnUpdate: return onUpdate;
    case kOnStepComplete: return onStepComplete;
    case kOnComplete: break;
  }
  return onComplete;
}

// The bit mask mirrors which callbacks are set, and Run tests the mask first. A callback assigned
// without going through here would not be run.
void TweenSystem::Record::SetCallback(Callback which, std::function<void()> fn) {
  if (fn) {
    callbacks |= which;
  } else {
    callbacks &= static_cast<std::uint8_t>(~which);
  }
  CallbackFor(which) = std::move(fn);
}

// The result tells the caller whether it may go on with this tween. It is false when the tween was
// killed, its target was found gone before the call, or the slot went to another tween during it.
// A callback that isn't set counts as success.
bool TweenSystem::Run(std::uint32_t index, Callback which) {
  Record& r = records_[index];
  if (r.killed) return false;
  if (!(r.callbacks & which)) return true;
  if (!Alive(r)) return false;  // never call back for a target that is gone
  const std::uint32_t generation = r.generation;
  // Moved out while it runs, so a callback that replaces or kills its own tween is safe.
  std::function<void()> fn = std::move(r.CallbackFor(which));
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly. The check
  // after the call relies on this to tell whether the callback installed a replacement, which must
  // not be overwritten.
  r.CallbackFor(which) = nullptr;
  fn();
  Record& after = records_[index];
  if (after.generation != generation) return false;
  if (after.inUse && !after.CallbackFor(which)) after.CallbackFor(which) = std::move(fn);
  return !after.killed;
}

void TweenSystem::Lock(std::uint32_t index) {
  Record& s = records_[index];
  s.locked = true;
  // Insertion sort: stable like std::stable_sort, but in place (that one takes a buffer), and
  // sequences hold a handful of items.
  for (std::size_t i = 1; i < s.items.size(); ++i) {
    for (std::size_t k = i; k > 0 && s.items[k].start < s.items[k - 1].start; --k) {
      std::swap(s.items[k], s.items[k - 1]);
    }
  }
  // With endless loops the full length is infinite, so a sequence of zero length could never reach
  // its end and would stay active.
  if (s.loops < 0 && s.duration <= 0.0) {
    Error("a sequence with nothing to play can't loop forever; playing it once");
    s.loops = 1;
  }
}

void TweenSystem::Begin(std::uint32_t index) {
  Record& r = records_[index];
  // Set before the start callback runs, so code called from there already sees a started tween.
  r.started = true;
  // Completing a tween or reaching it in a sequence can begin it without waiting. Marking the
  // delay as spent keeps Advance from waiting it out afterwards.
  r.delayElapsed = r.delay;
  // A sequence has no value of its own to read. Each child captures its start only when the
  // timeline reaches it, so of two scale tweens in a row the second starts where the first left
  // off.
  if (r.kind == Kind::Sequence) {
    Lock(index);
  } else {
    Capture(r);
  }
  Run(index, kOnStart);
}

void TweenSystem::Advance(std::uint32_t index, float dt) {
  Record* r = &records_[index];
  if (r->delayElapsed < r->delay) {
    r->delayElapsed += dt;
    if (r->delayElapsed < r->delay) return;
    // Time left over after the delay is played in the same frame. With a delay of 0.02 and steps
    // of 1/60, the second step ends the delay and plays about 0.0133 seconds.
    dt = r->delayElapsed - r->delay;
  }
  if (!r->started) {
    Begin(index);
    if (r->killed || !Alive(*r)) return;
  }
  MoveTo(index, r->position + (r->backwards ? -static_cast<double>(dt) : static_cast<double>(dt)), false);
  if (r->killed) return;
  // With auto-kill off the finished tween stays in its slot, stopped, ready to be replayed.
  if (!r->backwards && r->completed) {
    r->playing = false;
    if (r->autoKill) KillNow(index);
    return;
  }
  // Arriving at the start by playing backwards only stops the tween. It isn't killed, even with
  // auto-kill on.
  if (r->backwards && r->position <= 0.0) r->playing = false;
  // An endless loop keeps its clock small by dropping whole back-and-forth pairs of cycles.
  if (r->loops < 0 && r->cycle >= 2) {
    // An even number of cycles is dropped so that a yoyo keeps its direction. With a duration of
    // 1, cycle 5 and position 5.3 become cycle 1 and position 1.3.
    const std::int64_t drop = r->cycle - (r->cycle & 1);
    r->cycle -= drop;
    r->position = std::max(0.0, r->position - static_cast<double>(drop) * r->duration);
  }
}

// Moves to an absolute played time over all cycles. `silent` holds back the update, step and
// completion callbacks, which lets a looping sequence reposition its children between cycles.
void TweenSystem::MoveTo(std::uint32_t index, double target, bool silent) {
  Record* r = &records_[index];
  const double full = Full(*r);
  const double prev = r->position;
  if (target >= full - kEndTolerance) target = full;
  target = std::clamp(target, 0.0, full);
  // Nothing to do at an unchanged position, so a time scale of 0 causes no writes or update
  // callbacks once a value has been applied. The exception lets a tween already at its end still
  // register completion.
  if (r->applied && target == prev && !(target >= full && !r->completed)) return;
  // Standing still counts as forward, so a zero-length tween, whose target equals its position,
  // can complete.
  const bool forward = target >= prev;
  const double d = r->duration;

  if (d <= 0.0) {
    if (r->kind == Kind::Sequence) {
      MoveChildren(index, 0.0, forward, silent);
      r = &records_[index];
      if (r->killed) return;
    }
    r->cycle = r->loops > 0 ? r->loops - 1 : 0;
  } else if (r->kind == Kind::Sequence) {
    // Cycle by cycle, so every child passes each boundary in order.
    double pos = prev;
    // The bound limits how many cycles one move can walk when a large step meets a very short
    // cycle.
    for (int guard = 0; guard < 1000000; ++guard) {
      const std::int64_t k = r->cycle;
      const double cycleStart = static_cast<double>(k) * d;
      const double cycleEnd = cycleStart + d;
      // Each pass stops at the cycle's edge or the target, whichever is nearer. With 1-second yoyo
      // cycles, a move from 0.8 to 1.3 first takes the children forward to 1.0. In cycle 1 the
      // local time 0.3 is mirrored, and they go backward to 0.7.
      const double segEnd = forward ? std::min(target, cycleEnd) : std::max(target, cycleStart);
      const bool reversed = r->loopType == LoopType::Yoyo && (k & 1);
      double local = std::clamp(segEnd - cycleStart, 0.0, d);
      if (reversed) local = d - local;
      MoveChildren(index, local, forward != reversed, silent);
      r = &records_[index];
      if (r->killed) return;
      pos = segEnd;
      r->position = pos;
      const bool last = forward ? (r->loops > 0 && k >= r->loops - 1) : k == 0;
      const bool atEdge = forward ? segEnd >= cycleEnd : segEnd <= cycleStart;
      if (!atEdge || last) break;
      // Into the next (or previous) cycle.
      if (forward) {
        if (!silent && !Run(index, kOnStepComplete)) return;
        r->cycle = k + 1;
        // Rewinds the children for the next cycle. Going backward re-arms the sequence's callbacks
        // and restores values last child first, so where several children drive one value the
        // earliest one's start remains.
        if (r->loopType == LoopType::Restart) MoveChildren(index, 0.0, false, true);
      } else {
        r->cycle = k - 1;
        // The previous cycle is about to be played from its end, so the children are put there
        // first.
        if (r->loopType == LoopType::Restart) MoveChildren(index, d, true, true);
      }
      r = &records_[index];
      if (r->killed) return;
      if (pos == target) break;
    }
  } else {
    // A single value needs no walk: find the cycle, then count the boundaries passed.
    const std::int64_t lastCycle = r->loops > 0 ? r->loops - 1 : std::numeric_limits<std::int64_t>::max();
    std::int64_t cycle;
    if (r->loops == 1) {
      cycle = 0;
    } else if (forward) {
      // A position exactly on a boundary belongs to the next cycle going forward and to the
      // earlier one going backward. With a duration of 0.5, position 1.0 is cycle 2 forward and
      // cycle 1 backward; the clamp below covers both ends.
      cycle = static_cast<std::int64_t>(std::floor(target * r->invDuration));
    } else {
      cycle = static_cast<std::int64_t>(std::ceil(target * r->invDuration)) - 1;
    }
    cycle = std::clamp<std::int64_t>(cycle, 0, lastCycle);
    // One step callback is due per boundary crossed, and only going forward. Three loops of 0.5
    // jumped from 0 to 1.5 are clamped to cycle 2 and count two here; the third comes with
    // completion below.
    const std::int64_t passed = forward ? std::max<std::int64_t>(0, cycle - r->cycle) : 0;
    r->cycle = cycle;
    r->position = target;
    Apply(*r);
    if (!silent) {
      for (std::int64_t i = 0; i < passed; ++i) {
        if (!Run(index, kOnStepComplete)) return;
      }
    }
  }

  r = &records_[index];
  r->position = target;
  r->applied = true;
  if (d <= 0.0 && r->kind != Kind::Sequence) Apply(*r);
  if (!silent && !Run(index, kOnUpdate)) return;
  r = &records_[index];
  if (target >= full) {
    if (forward && !r->completed) {
      // Set before the callbacks, so a further move to the end from inside them hits the early
      // return above and doesn't run them again.
      r->completed = true;
      if (!silent) {
        if (!Run(index, kOnStepComplete)) return;
        Run(index, kOnComplete);
      }
    }
  } else {
    // Leaving the end re-arms completion, so a replayed tween runs its completion callback again.
    r->completed = false;
  }
}

// Brings the items to local time `to` within one cycle of the sequence. Going backward they are
// visited in reverse, undoing later items before earlier ones.
void TweenSystem::MoveChildren(std::uint32_t index, double to, bool forward, bool silent) {
  const std::size_t n = records_[index].items.size();
  for (std::size_t step = 0; step < n; ++step) {
    const std::size_t i = forward ? step : n - 1 - step;
    Item& item = records_[index].items[i];  // a started sequence's items never change
    if (item.child == kNone) {
      if (forward) {
        if (!item.fired && to >= item.start) {
          // Keeps the callback from running again on each later step past its start. Silent passes
          // set the mark too, without calling.
          item.fired = true;
          if (!silent && item.callback) {
            if (!Alive(records_[index])) return;
            item.callback();  // records are freed only once the step is over
            if (records_[index].killed) return;
          }
        }
      } else if (to <= item.start) {
        item.fired = false;
      }
      continue;
    }
    const std::uint32_t c = item.child;
    Record& child = records_[c];
    if (child.dead) continue;
    // The child's delay is part of its place on the timeline. With start 1.0 and delay 0.2,
    // sequence time 1.5 is 0.3 seconds into the child.
    const double local = to - item.start - child.delay;
    if (forward) {
      if (local < 0.0) continue;  // not reached yet
      // A child whose target has gone is skipped from now on, while the rest of the sequence plays
      // on.
      if (!Alive(child)) {
        child.dead = true;
        continue;
      }
      if (!child.started) {
        Begin(c);
        if (records_[index].killed) return;
        if (!Alive(records_[c])) {
          records_[c].dead = true;
          continue;
        }
      }
      // A finished child is not written again, so it doesn't fight a later child that drives the
      // same value.
      if (records_[c].completed && local >= Full(records_[c])) continue;
    } else {
      // A child that never began has changed nothing, so there is nothing to take back.
      if (!child.started) continue;
      if (!Alive(child)) {
        child.dead = true;
        continue;
      }
    }
    // Going backward past the child's start gives a negative time, which is raised to 0 and
    // restores its start value. MoveTo limits the other end.
    MoveTo(c, std::max(0.0, local), silent);
    if (records_[index].killed) return;
  }
}

void TweenSystem::CompleteNow(std::uint32_t index) {
  Record* r = &records_[index];
  if (r->killed || r->loops < 0 || !Alive(*r)) return;
  // A tween completed before it started must still capture its start and run its start callback,
  // since a relative end value depends on that start.
  if (!r->started) {
    Begin(index);
    r = &records_[index];
    if (r->killed || !Alive(*r)) return;
  }
  r->backwards = false;
  // Passing through MoveTo runs the callbacks still due. A tween already complete, kept because
  // auto-kill is off, returns there early and doesn't repeat them.
  MoveTo(index, Full(*r), false);
  r = &records_[index];
  if (r->killed) return;
  r->playing = false;
  if (r->autoKill) KillNow(index);
}

void TweenSystem::KillNow(std::uint32_t index) {
  Record& r = records_[index];
  if (!r.inUse || r.killed) return;
  r.killed = true;
  r.playing = false;
  needsCompaction_ = true;
  // Children go first and the sequence's own slot last, because releasing it clears the item list
  // being walked.
  for (const Item& item : r.items) {
    if (item.child != kNone) KillNow(item.child);
  }
  Release(index);
}

void TweenSystem::Release(std::uint32_t index) {
  // Callers further up the stack still read this record after a callback returns, for instance to
  // see `killed`. The slot therefore waits until the outermost BusyScope closes.
  if (busy_ > 0) {
    released_.push_back(index);
    return;
  }
  Record& r = records_[index];
  std::uint32_t next = r.generation + 1;
  // Generation 0 belongs to default-constructed handles, so it is skipped when the counter wraps.
  if (next == 0) next = 1;
  std::vector<Item> items = std::move(r.items);
  items.clear();
  r = Record{};
  r.generation = next;
  r.items = std::move(items);
  free_.push_back(index);
}

void TweenSystem::FreeReleased() {
  // Freeing drops callbacks, whose captures may call back in; take the list first.
  while (!released_.empty()) {
    std::vector<std::uint32_t> batch;
    batch.swap(released_);
    for (std::uint32_t index : batch) Release(index);
    if (released_.empty()) released_.swap(batch);  // keep the capacity
    released_.clear();
  }
}

// Drops entries whose slot has been freed or reused, whose tween was killed, or whose tween joined
// a sequence. The rest keep their order, so where two tweens drive one value the later-listed one
// still writes last.
void TweenSystem::Compact() {
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [&](const ActiveEntry& e) {
                                 const Record& r = records_[e.index];
                                 return !r.inUse || r.generation != e.generation || r.killed || r.parent != kNone;
                               }),
                active_.end());
  needsCompaction_ = false;
}

void TweenSystem::AfterUpdate() {
  BusyScope busy(*this);
  const Time& time = scene().time();
  const std::size_t n = active_.size();  // tweens created by callbacks start next frame
  for (std::size_t i = 0; i < n; ++i) {
    // Copied rather than referenced, because a callback that creates a tween can make `active_`
    // reallocate.
    const ActiveEntry e = active_[i];
    Record& r = records_[e.index];
    if (!r.inUse || r.generation != e.generation || r.killed || r.parent != kNone) {
      needsCompaction_ = true;
      continue;
    }
    // Checked before the paused test, so a paused tween is cleaned up as well when its target
    // goes.
    if (!Alive(r) || Stale(r)) {
      KillNow(e.index);  // its target (or its world) is gone: no more writes, no callbacks
      continue;
    }
    if (!r.playing) continue;
    // Children of a sequence never get here, so the clock chosen for the sequence applies to all
    // of them.
    Advance(e.index, r.realTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  if (needsCompaction_) Compact();
}

// ---------------------------------------------------------------- per target

bool TweenSystem::Matches(const Record& r, const void* key) const {
  if (r.target.Key() == key) return true;
  for (const Item& item : r.items) {
    if (item.child != kNone && Matches(records_[item.child], key)) return true;
  }
  return false;
}

// Applies `op` to top-level tweens only, so a sequence holding several matching children is
// handled and counted once. The count covers matches, including those `op` leaves unchanged.
// Tweens created by callbacks along the way are not visited.
template <class Op>
int TweenSystem::ForTarget(const TweenTarget& target, Op op) {
  if (!target.HasKey()) {
    Error("per-target tween control needs a target");
    return 0;
  }
  BusyScope busy(*this);
  int count = 0;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ActiveEntry e = active_[i];
    const Record& r = records_[e.index];
    if (!r.inUse || r.generation != e.generation || r.killed || r.parent != kNone) continue;
    if (!Matches(r, target.Key())) continue;
    op(e.index);
    ++count;
  }
  return count;
}

int TweenSystem::Kill(const TweenTarget& target, bool complete) {
  return ForTarget(target, [&](std::uint32_t index) {
    if (complete) CompleteNow(index);
    // Still needed after completing: endless loops don't complete, and tweens with auto-kill off
    // survive it. For a tween already killed it does nothing.
    KillNow(index);
  });
}

int TweenSystem::Complete(const TweenTarget& target) {
  return ForTarget(target, [&](std::uint32_t index) { CompleteNow(index); });
}

int TweenSystem::Pause(const TweenTarget& target) {
  return ForTarget(target, [&](std::uint32_t index) { records_[index].playing = false; });
}

int TweenSystem::Play(const TweenTarget& target) {
  return ForTarget(target, [&](std::uint32_t index) {
    Record& r = records_[index];
    // Finished depends on the direction: at the start when running backwards, at the end
    // otherwise. Such a tween stays stopped, as it has nowhere left to go.
    const bool finished = r.backwards ? (r.started && r.position <= 0.0) : r.completed;
    if (!finished) r.playing = true;
  });
}

bool TweenSystem::IsTweening(const TweenTarget& target) const {
  if (!target.HasKey()) return false;
  for (const ActiveEntry& e : active_) {
    const Record& r = records_[e.index];
    if (!r.inUse || r.generation != e.generation || r.killed || r.parent != kNone) continue;
    // Paused tweens don't count, but one waiting out its delay does.
    if (r.playing && Alive(r) && Matches(r, target.Key())) return true;
  }
  return false;
}

int TweenSystem::KillAll(bool complete) {
  BusyScope busy(*this);
  int count = 0;
  // Fixing the count up front means tweens created by completion callbacks survive the call.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ActiveEntry e = active_[i];
    const Record& r = records_[e.index];
    if (!r.inUse || r.generation != e.generation || r.killed || r.parent != kNone) continue;
    if (complete) CompleteNow(e.index);
    KillNow(e.index);
    ++count;
  }
  return count;
}

// Counts a sequence as one and includes paused tweens. Entries not yet compacted are filtered out
// here, so the result can be smaller than `active_`.
std::size_t TweenSystem::ActiveCount() const {
  std::size_t count = 0;
  for (const ActiveEntry& e : active_) {
    const Record& r = records_[e.index];
    if (r.inUse && r.generation == e.generation && !r.killed && r.parent == kNone && Alive(r)) ++count;
  }
  return count;
}

}  // namespace engine
