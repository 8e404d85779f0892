/*
 * Moves the playhead of a state machine and sends clip events as it passes them. Advance takes at
 * most one waiting transition, then repeats three steps: NextExitTime finds where the step must
 * stop, FireEvents sends the events up to there, and TryTransition switches state. Enter places
 * the playhead and the event cursor, and raises serial_, which is how FireEvents learns that a
 * handler changed what plays. values_ and overrides_ are indexed like the controller's parameters
 * and states, so both have to be rebuilt whenever the controller changes.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Bounds the work of one frame when exit-time transitions chain through very short states.
constexpr int kMaxSwitchesPerFrame = 16;
// Absorbs rounding in the summed playhead: ten steps of 0.1 add up to 0.9999999999999999 in
// double, which must still count as having reached an exit time of 1.0.
constexpr double kExitEpsilon = 1e-9;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

// ---------------------------------------------------------------- life cycle

void Animator::OnEnable() {
  // registered_ pairs each Register with one Unregister, however often the hooks run.
  if (!registered_) {
    scene().AddSystem<AnimatorSystem>().Register(*this);
    registered_ = true;
  }
  // The restart is done on enabling, not on disabling, so the last state stays readable while the
  // object is inactive.
  if (restartOnEnable_) {
    restartOnEnable_ = false;
    ResetToInitialState();
  }
}

void Animator::OnDisable() {
  if (registered_) {
    // The system may be missing here; the flag is cleared either way, so the next OnEnable
    // registers again.
    if (AnimatorSystem* system = scene().GetSystem<AnimatorSystem>()) system->Unregister(*this);
    registered_ = false;
  }
  // Only the object going inactive starts the animator afresh; disabling the animator itself
  // (a pause) keeps where it was.
  if (!gameObject().ActiveInHierarchy()) restartOnEnable_ = true;
}

// ---------------------------------------------------------------- controller and playback

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // One empty slot per state. This has to precede the reset, because Enter looks up the clip by
  // state index and would otherwise pick an override meant for the previous controller.
  overrides_.assign(controller_ ? controller_->States().size() : 0, nullptr);
  ResetToInitialState();
}

// NaN fails the comparison, so it gives 0 too.
void Animator::SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

// Rebuilds values_ with one entry per parameter in the controller's order, so a parameter index
// from the controller also addresses its value. Without a controller the list stays empty.
void Animator::ResetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->Parameters()) {
    Value v{};
    switch (p.type) {
      case AnimatorParameterType::Float:
        v.f = p.defaultFloat;
        break;
      case AnimatorParameterType::Int:
        v.i = p.defaultInt;
        break;
      case AnimatorParameterType::Bool:
        v.b = p.defaultBool;
        break;
      case AnimatorParameterType::Trigger:
        // A trigger starts unset, whatever defaultBool holds.
        v.b = false;
        break;
    }
    values_.push_back(v);
  }
}

void Animator::ResetToInitialState() {
  ResetParameters();
  state_ = -1;
  // Raised here as well as in Enter, so that a running FireEvents stops even when there is no
  // initial state to enter.
  ++serial_;
  if (controller_ && controller_->InitialState() >= 0) Enter(controller_->InitialState(), 0.0);
}

// Needs a controller and a valid state index; neither is checked. The reference lasts only as long
// as the override slot or the controller keeps the clip.
const AnimationClip& Animator::ClipOf(int state) const {
  const auto s = static_cast<std::size_t>(state);
  if (s < overrides_.size() && overrides_[s]) return *overrides_[s];
  return *controller_->States()[s].clip;
}

// Makes the same choice as ClipOf but shares ownership, for callers that run handlers while using
// the clip.
std::shared_ptr<const AnimationClip> Animator::ClipPtrOf(int state) const {
  const auto s = static_cast<std::size_t>(state);
  if (s < overrides_.size() && overrides_[s]) return overrides_[s];
  return controller_->States()[s].clip;
}

// Puts the playhead at a time counted in passes. On a looping clip 2.25 means pass 2, a quarter of
// the way in, so an event at 0.5 of the length is next; on a clip that doesn't loop, 2.25 leaves
// all events behind. Skipped events are not sent. Negative times count as 0.
void Animator::Enter(int state, double normalizedTime) {
  state_ = state;
  normalizedTime = std::max(normalizedTime, 0.0);
  normalized_ = normalizedTime;
  // Raised also when the same state is entered again, so a handler that restarts its own state
  // still interrupts FireEvents.
  ++serial_;
  const AnimationClip& clip = ClipOf(state);
  double within = normalizedTime;
  if (clip.Loop()) {
    pass_ = static_cast<std::int64_t>(std::floor(normalizedTime));
    within = normalizedTime - static_cast<double>(pass_);
  } else {
    pass_ = 0;
  }
  // Events at or after the starting point are still ahead.
  const auto& events = clip.Events();
  // Stops at the first match, so it relies on the events being in time order. When none is left,
  // the index equals the event count.
  nextEvent_ = static_cast<std::size_t>(
      std::find_if(events.begin(), events.end(),
                   [&](const AnimationEvent& e) { return static_cast<double>(e.time) / clip.Length() >= within; }) -
      events.begin());
}

// Switches without testing conditions or using up triggers. Naming the state that already plays
// restarts it at the given time.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) return false;
  const int s = controller_->FindState(stateName);
  if (s < 0) return false;
  Enter(s, normalizedTime);
  return true;
}

bool Animator::Play(int stateId, float normalizedTime) {
  if (!controller_) return false;
  const int s = controller_->FindStateById(stateId);
  if (s < 0) return false;
  Enter(s, normalizedTime);
  return true;
}

bool Animator::HasState(std::string_view stateName) const {
  return controller_ && controller_->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& s = controller_->States()[static_cast<std::size_t>(state_)];
  // Length and loop come from the override if there is one, while name and speed stay those of the
  // state.
  const AnimationClip& clip = ClipOf(state_);
  info.name = s.name;
  info.nameHash = s.id;
  info.normalizedTime = static_cast<float>(normalized_);
  info.length = clip.Length();
  info.speed = s.speed;
  info.loop = clip.Loop();
  return info;
}

// ---------------------------------------------------------------- overrides

bool Animator::OverrideClip(std::string_view stateName, std::shared_ptr<const AnimationClip> clip) {
  if (!controller_) return false;
  const int s = controller_->FindState(stateName);
  if (s < 0) return false;
  // A null clip empties the slot, which is how ClearOverride works.
  overrides_[static_cast<std::size_t>(s)] = std::move(clip);
  if (s == state_) Enter(state_, normalized_);  // same normalised time, the new clip's events
  return true;
}

void Animator::ClearOverride(std::string_view stateName) { OverrideClip(stateName, nullptr); }

void Animator::ClearOverrides() {
  std::fill(overrides_.begin(), overrides_.end(), nullptr);
  // Re-entering recomputes the pass and the next event, since the state's own clip may loop
  // differently or have other events.
  if (state_ >= 0) Enter(state_, normalized_);
}

// The pointer is borrowed: replacing the override or the controller can end its life.
const AnimationClip* Animator::GetClip(std::string_view stateName) const {
  if (!controller_) return nullptr;
  const int s = controller_->FindState(stateName);
  return s < 0 ? nullptr : &ClipOf(s);
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(int id, AnimatorParameterType type) const {
  if (!controller_) return -1;
  const int p = controller_->FindParameterById(id);
  // The type check also protects the union: a value may only be read through the member its
  // parameter type uses.
  if (p < 0 || controller_->Parameters()[static_cast<std::size_t>(p)].type != type) return -1;
  return p;
}

void Animator::SetFloat(int id, float value) {
  if (const int p = ParameterIndex(id, AnimatorParameterType::Float); p >= 0)
    values_[static_cast<std::size_t>(p)].f = value;
}

void Animator::SetInteger(int id, int value) {
  if (const int p = ParameterIndex(id, AnimatorParameterType::Int); p >= 0)
    values_[static_cast<std::size_t>(p)].i = value;
}

void Animator::SetBool(int id, bool value) {
  if (const int p = ParameterIndex(id, AnimatorParameterType::Bool); p >= 0)
    values_[static_cast<std::size_t>(p)].b = value;
}

// The trigger stays set until a transition testing it is taken or it is reset. Setting it twice
// before that counts once.
void Animator::SetTrigger(int id) {
  if (const int p = ParameterIndex(id, AnimatorParameterType::Trigger); p >= 0)
    values_[static_cast<std::size_t>(p)].b = true;
}

void Animator::ResetTrigger(int id) {
  if (const int p = ParameterIndex(id, AnimatorParameterType::Trigger); p >= 0)
    values_[static_cast<std::size_t>(p)].b = false;
}

float Animator::GetFloat(int id) const {
  const int p = ParameterIndex(id, AnimatorParameterType::Float);
  return p >= 0 ? values_[static_cast<std::size_t>(p)].f : 0.0f;
}

int Animator::GetInteger(int id) const {
  const int p = ParameterIndex(id, AnimatorParameterType::Int);
  return p >= 0 ? values_[static_cast<std::size_t>(p)].i : 0;
}

bool Animator::GetBool(int id) const {
  const int p = ParameterIndex(id, AnimatorParameterType::Bool);
  return p >= 0 && values_[static_cast<std::size_t>(p)].b;
}

bool Animator::IsTriggerSet(int id) const {
  const int p = ParameterIndex(id, AnimatorParameterType::Trigger);
  return p >= 0 && values_[static_cast<std::size_t>(p)].b;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- stepping

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold. An empty list holds, which lets a transition depend on its exit time
  // alone.
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter& p = controller_->Parameters()[static_cast<std::size_t>(c.parameterIndex)];
    const Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = p.type == AnimatorParameterType::Int ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = p.type == AnimatorParameterType::Int ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Reads the int member without checking the type, because AddTransition accepts this mode
        // for ints only.
        ok = static_cast<float>(v.i) == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = static_cast<float>(v.i) != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes the first transition that holds, if any. Exit times are compared with the playhead
// including its passes, so 2.5 on a looping clip waits until the middle of the third pass.
bool Animator::TryTransition() {
  auto consider = [&](int index) {
    const AnimatorTransition& t = controller_->Transitions()[static_cast<std::size_t>(index)];
    // Only transitions from any state are held back here; a state's own transition to itself may
    // restart it.
    if (t.fromIndex < 0 && t.toIndex == state_ && !t.canTransitionToSelf) return false;
    if (t.exitTime && normalized_ + kExitEpsilon < static_cast<double>(*t.exitTime)) return false;
    if (!ConditionsHold(t)) return false;
    // Taking a transition uses up the triggers it tested.
    for (const AnimatorCondition& c : t.conditions) {
      // Done only once the transition is certain to be taken, so a failed test leaves its triggers
      // set for later frames.
      if (controller_->Parameters()[static_cast<std::size_t>(c.parameterIndex)].type ==
          AnimatorParameterType::Trigger) {
        values_[static_cast<std::size_t>(c.parameterIndex)].b = false;
      }
    }
    Enter(t.toIndex, 0.0);
    return true;
  };
  // Transitions from any state come first, then the current state's own, each in content order.
  for (int index : controller_->AnyStateTransitions()) {
    if (consider(index)) return true;
  }
  for (int index : controller_->TransitionsFrom(state_)) {
    if (consider(index)) return true;
  }
  return false;
}

// Finds the earliest exit time in (after, until] whose transition could be taken now, or infinity.
// With after 0.8 and until 1.3, exits at 1.0 and 1.2 give 1.0. The lower end is excluded because
// TryTransition has already judged the playhead's position; including it would give Advance steps
// of no length.
double Animator::NextExitTime(double after, double until) const {
  double best = std::numeric_limits<double>::infinity();
  auto consider = [&](int index) {
    const AnimatorTransition& t = controller_->Transitions()[static_cast<std::size_t>(index)];
    if (!t.exitTime) return;
    const double e = *t.exitTime;
    if (e <= after || e > until || e >= best) return;
    if (t.fromIndex < 0 && t.toIndex == state_ && !t.canTransitionToSelf) return;
    if (ConditionsHold(t)) best = e;
  };
  for (int index : controller_->AnyStateTransitions()) consider(index);
  for (int index : controller_->TransitionsFrom(state_)) consider(index);
  return best;
}

// The serial catches a new state, clip or controller; the other two tests catch a handler that
// disabled the animator or stopped its speed.
bool Animator::StillPlaying(std::uint64_t serial) const {
  return serial == serial_ && IsActiveAndEnabled() && speed_ > 0.0f;
}

// Walks pass by pass up to `until`. For a looping clip with an event at 0.75, going from 0.5 to
// 2.8 sends it at 0.75, 1.75 and 2.75.
bool Animator::FireEvents(double until) {
  // Held for the whole call: a handler may replace the clip (an override) or the controller.
  const std::shared_ptr<const AnimationClip> keep = ClipPtrOf(state_);
  const AnimationClip& clip = *keep;
  const auto& events = clip.Events();
  const double length = clip.Length();
  const std::uint64_t serial = serial_;
  for (;;) {
    // The part of the current pass that this advance covers, in normalised clip time.
    const double base = static_cast<double>(pass_);
    const double reach = clip.Loop() ? std::min(until, base + 1.0) - base : std::min(until, 1.0);
    while (nextEvent_ < events.size() && static_cast<double>(events[nextEvent_].time) / length <= reach) {
      // The cursor moves on before the handler runs, so an event whose handler pauses the animator
      // is not sent again on resuming.
      const AnimationEvent& e = events[nextEvent_++];
      // The playhead stands at the event while its handler runs; an interruption leaves it there.
      normalized_ = base + static_cast<double>(e.time) / length;
      gameObject().SendMessage(e.functionName);  // `keep` holds the name's clip alive
      if (!StillPlaying(serial)) return false;
    }
    // Landing exactly on the end of a pass also starts the next one, so with `until` 1.0 an event
    // at time 0 of pass 1 is sent in this call.
    if (!clip.Loop() || until < base + 1.0) return true;
    ++pass_;  // the pass is complete: the next one starts, its events ahead again
    nextEvent_ = 0;
  }
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || state_ < 0) return;
  double seconds = static_cast<double>(deltaTime) * static_cast<double>(speed_);
  // Zero or NaN time leaves here before any transition is tested, so triggers set during a pause
  // are kept.
  if (!(seconds > 0.0)) return;

  TryTransition();
  // Time left when the switch limit ends the loop is dropped, not carried into the next frame.
  for (int switches = 0; seconds > 0.0 && switches <= kMaxSwitchesPerFrame;) {
    // Passes per second: speed 1 on a clip of length 2 gives 0.5. Worked out anew each round, as
    // the state or its clip may have changed.
    const double rate = static_cast<double>(controller_->States()[static_cast<std::size_t>(state_)].speed) /
                        static_cast<double>(ClipOf(state_).Length());
    if (!(rate > 0.0)) return;  // a state with speed 0 holds still
    const double target = normalized_ + seconds * rate;
    const double exitAt = NextExitTime(normalized_, target);
    // With rate 0.5, the playhead at 0.9 and 0.5 seconds left, the target is 1.15. An exit at 1.0
    // cuts the step there, which uses 0.2 seconds and leaves 0.3 for the next state.
    const double until = std::min(target, exitAt);
    const double start = normalized_;
    // After an interruption the playhead may belong to another state, so it must not be
    // overwritten with `until`.
    if (!FireEvents(until)) return;
    normalized_ = until;
    seconds -= (until - start) / rate;
    if (exitAt > target) return;
    // An exit time reached on the way: switch there (unless a handler changed the conditions)
    // and play the rest of the frame in the new state.
    if (TryTransition()) ++switches;
  }
}

}  // namespace engine
