/*
 * Implements a tween handle that holds no tween state itself: each call resolves the anchor, index
 * and generation to a record in the TweenSystem and reads or changes that record. Copies of a
 * handle therefore act on the same tween, and a handle that no longer resolves falls through to a
 * neutral result. Settings mostly write fields, with checks on whether the tween has started and
 * on its kind. Control calls change the playing and direction flags, or have the system move,
 * complete or kill the record.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/math/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The weak anchor lets a handle outlive its system: once the anchor has expired this gives null.
// The lock ends on return, so the raw pointer is for immediate use and must not be stored.
TweenSystem* Tween::System() const {
  auto anchor = anchor_.lock();
  return anchor ? anchor->system : nullptr;
}

bool Tween::Valid() const {
  TweenSystem* s = System();
  return s && s->Lookup(index_, generation_);
}

bool Tween::IsPlaying() const {
  TweenSystem* s = System();
  if (!s) return false;
  const TweenSystem::Record* r = s->Lookup(index_, generation_);
  if (!r) return false;
  // A tween inside a sequence plays while its sequence does.
  while (r->parent != TweenSystem::kNone) r = &s->records_[r->parent];
  return r->playing;
}

bool Tween::IsComplete() const {
  const TweenSystem::Record* r = TweenSystem::Find(*this);
  return r && r->completed;
}

bool Tween::IsNested() const {
  const TweenSystem::Record* r = TweenSystem::Find(*this);
  return r && r->parent != TweenSystem::kNone;
}

float Tween::Duration() const {
  const TweenSystem::Record* r = TweenSystem::Find(*this);
  return r ? static_cast<float>(r->duration) : 0.0f;
}

float Tween::FullDuration() const {
  const TweenSystem::Record* r = TweenSystem::Find(*this);
  if (!r) return 0.0f;
  // Endless loops give -1, which callers must test for before adding durations up. Four loops of
  // 0.5 seconds give 2.
  return r->loops < 0 ? -1.0f : static_cast<float>(r->duration * r->loops);
}

float Tween::Elapsed() const {
  const TweenSystem::Record* r = TweenSystem::Find(*this);
  if (!r) return 0.0f;
  return static_cast<float>(r->position);
}

// ---------------------------------------------------------------- settings

Tween& Tween::SetEase(Ease ease) {
  if (auto* r = TweenSystem::Find(*this)) {
    r->ease = ease;
    // After SetEase with a curve, this pointer refers to the object curveOwner holds, so the two
    // are cleared together and it can't dangle.
    r->curve = nullptr;
    r->curveOwner.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (auto* r = TweenSystem::Find(*this)) {
    // The record owns a copy, so the caller may change or destroy its curve straight after the
    // call.
    r->curveOwner = std::make_shared<const AnimationCurve>(curve);
    r->curve = r->curveOwner.get();
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "SetDelay") : nullptr;
  if (!r) return *this;
  if (r->started) {
    s->Error("SetDelay: the tween has already started");
  } else if (!std::isfinite(seconds) || seconds < 0.0f) {
    s->Error("SetDelay: a delay must be a finite number of seconds, at least 0; got " + std::to_string(seconds));
  } else {
    r->delay = seconds;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "SetLoops") : nullptr;
  if (!r) return *this;
  if (r->started) {
    s->Error("SetLoops: the tween has already started");
    return *this;
  }
  // Bad counts are corrected, not refused: -5 is reported and plays once, while 0 plays once with
  // no report. The loop type is still stored in both cases.
  if (loops < -1) {
    s->Error("SetLoops: loops must be -1 (forever) or a count; got " + std::to_string(loops) + ", playing once");
    loops = 1;
  }
  if (loops == 0) loops = 1;
  // Cycles of no length use up no time, so an endless run of them would never get anywhere.
  // Sequences are exempt from this check, whatever their current duration.
  if (loops < 0 && r->kind != TweenSystem::Kind::Sequence && r->duration <= 0.0) {
    s->Error("SetLoops: a tween of duration 0 can't loop forever; playing it once");
    loops = 1;
  }
  r->loops = loops;
  r->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  // There is no check for a started or nested tween, so the clock can be switched while the tween
  // runs.
  if (auto* r = TweenSystem::Find(*this)) r->realTime = realTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenSystem* s = System();
  // Uses Lookup, not LookupTopLevel, because a tween inside a sequence may still be made relative;
  // the From overloads do the same.
  auto* r = s ? s->Lookup(index_, generation_) : nullptr;
  if (!r) return *this;
  using Kind = TweenSystem::Kind;
  if (r->kind == Kind::Call || r->kind == Kind::Sequence || r->kind == Kind::PunchScale ||
      r->kind == Kind::PunchPosition) {
    s->Error("SetRelative: only value tweens can be relative");
  } else if (r->started) {
    s->Error("SetRelative: the tween has already started");
  } else {
    r->relative = relative;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* r = TweenSystem::Find(*this)) r->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const TweenTarget& target) {
  TweenSystem* s = System();
  if (auto* r = TweenSystem::Find(*this)) {
    if (r->transform) {
      s->Error("SetTarget: a transform tween keeps its transform as target; use SetLink to add an owner");
    } else {
      r->target = target;
    }
  }
  return *this;
}

Tween& Tween::SetLink(const Object& owner) {
  if (auto* r = TweenSystem::Find(*this)) r->link = TweenTarget(owner);
  return *this;
}

Tween& Tween::From(float value) {
  TweenSystem* s = System();
  auto* r = s ? s->Lookup(index_, generation_) : nullptr;
  if (!r) return *this;
  using Kind = TweenSystem::Kind;
  if (r->started) {
    s->Error("From: the tween has already started");
  } else if (r->kind != Kind::Float && r->kind != Kind::Fade) {
    s->Error("From(float): only float tweens and fades start from a number");
  } else {
    // Single-number kinds keep their start value in x. The value and fromSet are stored before
    // WriteFrom gets the record, as it moves the target to that start.
    r->from.x = value;
    r->fromSet = true;
    s->WriteFrom(*r);
  }
  return *this;
}

Tween& Tween::From(const glm::vec3& value) {
  TweenSystem* s = System();
  auto* r = s ? s->Lookup(index_, generation_) : nullptr;
  if (!r) return *this;
  using Kind = TweenSystem::Kind;
  if (r->started) {
    s->Error("From: the tween has already started");
    return *this;
  }
  switch (r->kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::LocalScale:
    case Kind::Vector: r->from = glm::vec4(value, 0.0f); break;
    case Kind::Rotation:
    // Rotations are kept as quaternions in qFrom, so the Euler degrees are converted here.
    case Kind::LocalRotation: r->qFrom = math::Euler(value); break;
    // Returns before fromSet is set, so a refused call leaves the record as it was.
    default: s->Error("From(vec3): only position, scale, rotation and vector tweens start from a vector"); return *this;
  }
  r->fromSet = true;
  s->WriteFrom(*r);
  return *this;
}

Tween& Tween::From(const glm::vec4& value) {
  TweenSystem* s = System();
  auto* r = s ? s->Lookup(index_, generation_) : nullptr;
  if (!r) return *this;
  if (r->started) {
    s->Error("From: the tween has already started");
  } else if (r->kind != TweenSystem::Kind::Color) {
    s->Error("From(vec4): only colour tweens start from a colour");
  } else {
    r->from = value;
    r->fromSet = true;
    s->WriteFrom(*r);
  }
  return *this;
}

Tween& Tween::From(const glm::quat& value) {
  TweenSystem* s = System();
  auto* r = s ? s->Lookup(index_, generation_) : nullptr;
  if (!r) return *this;
  using Kind = TweenSystem::Kind;
  if (r->started) {
    s->Error("From: the tween has already started");
  } else if (r->kind != Kind::Rotation && r->kind != Kind::LocalRotation) {
    s->Error("From(quat): only rotation tweens start from a rotation");
  } else {
    // Only a unit quaternion is a pure rotation, so input of another length is scaled first.
    r->qFrom = glm::normalize(value);
    r->fromSet = true;
    s->WriteFrom(*r);
  }
  return *this;
}

// ---------------------------------------------------------------- callbacks

Tween& Tween::OnStart(std::function<void()> callback) {
  // An invalid handle drops the callback without running it; the same holds for the other three
  // callback setters.
  if (auto* r = TweenSystem::Find(*this)) r->SetCallback(TweenSystem::kOnStart, std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* r = TweenSystem::Find(*this)) r->SetCallback(TweenSystem::kOnUpdate, std::move(callback));
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto* r = TweenSystem::Find(*this)) r->SetCallback(TweenSystem::kOnStepComplete, std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* r = TweenSystem::Find(*this)) r->SetCallback(TweenSystem::kOnComplete, std::move(callback));
  return *this;
}

// ---------------------------------------------------------------- control

void Tween::Kill(bool complete) {
  TweenSystem* s = System();
  if (!s || !s->LookupTopLevel(index_, generation_, "Kill")) return;
  TweenSystem::BusyScope busy(*s);
  // Completion comes first because it needs the record that KillNow then removes.
  if (complete) s->CompleteNow(index_);
  s->KillNow(index_);
}

void Tween::Complete() {
  TweenSystem* s = System();
  if (!s || !s->LookupTopLevel(index_, generation_, "Complete")) return;
  TweenSystem::BusyScope busy(*s);
  s->CompleteNow(index_);
}

void Tween::Pause() {
  TweenSystem* s = System();
  // Only the flag changes; position, direction and waited delay stay, so Play goes on from the
  // same point.
  if (auto* r = s ? s->LookupTopLevel(index_, generation_, "Pause") : nullptr) r->playing = false;
}

void Tween::Play() {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "Play") : nullptr;
  if (!r) return;
  // Finished depends on direction: a backwards tween is done at position 0 once started, a forward
  // one when completed. Play leaves a finished tween stopped; Restart is the way to replay it.
  const bool finished = r->backwards ? (r->started && r->position <= 0.0) : r->completed;
  if (!finished) r->playing = true;
}

void Tween::TogglePause() {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "TogglePause") : nullptr;
  if (!r) return;
  if (r->playing) {
    r->playing = false;
  } else {
    // Goes through Play instead of setting the flag, so a finished tween is not set playing.
    Play();
  }
}

void Tween::PlayForward() {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "PlayForward") : nullptr;
  if (!r) return;
  r->backwards = false;
  if (!r->completed) r->playing = true;
}

void Tween::PlayBackwards() {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "PlayBackwards") : nullptr;
  if (!r) return;
  r->backwards = true;
  // The direction is stored even when there is nothing to run back over. At position 0, or before
  // the start, the playing flag is left as it was.
  if (r->started && r->position > 0.0) r->playing = true;
}

void Tween::Restart(bool includeDelay) {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "Restart") : nullptr;
  if (!r) return;
  TweenSystem::BusyScope busy(*s);
  if (r->started) {
    s->MoveTo(index_, 0.0, true);
    // MoveTo can change the records and kill the tween, so r is fetched again by index and checked
    // before anything is written to it.
    r = &s->records_[index_];
    if (r->killed) return;
  }
  // Set after the move, so these flags hold whatever the move did to them.
  r->completed = false;
  r->backwards = false;
  r->playing = true;
  // With includeDelay false the time already waited is kept: 0.4 of a 1 second delay leaves 0.6.
  if (includeDelay) r->delayElapsed = 0.0f;  // waits out its delay again
}

void Tween::Rewind() {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "Rewind") : nullptr;
  if (!r) return;
  TweenSystem::BusyScope busy(*s);
  if (r->started) {
    s->MoveTo(index_, 0.0, true);
    r = &s->records_[index_];
    if (r->killed) return;
  }
  r->completed = false;
  r->backwards = false;
  // Unlike Restart, this stops the tween and leaves delayElapsed alone.
  r->playing = false;
}

void Tween::Goto(float seconds, bool andPlay) {
  TweenSystem* s = System();
  auto* r = s ? s->LookupTopLevel(index_, generation_, "Goto") : nullptr;
  if (!r) return;
  if (!std::isfinite(seconds)) {
    s->Error("Goto: the time must be a finite number");
    return;
  }
  TweenSystem::BusyScope busy(*s);
  // A tween still waiting out its delay is begun at once, since it must have started before it can
  // be moved.
  if (!r->started) {
    s->Begin(index_);
    r = &s->records_[index_];
    if (r->killed) return;
  }
  // Negative times become 0, so Goto(-2) goes to the start. The upper end is not limited here.
  s->MoveTo(index_, std::max(0.0, static_cast<double>(seconds)), false);
  r = &s->records_[index_];
  if (r->killed) return;
  // Without andPlay the tween is left paused, even if it was playing before. A completed tween is
  // set playing only if it runs backwards.
  r->playing = andPlay && !(r->completed && !r->backwards);
  // Comes last because r must not be used after the kill. With auto-kill on, a jump to the end can
  // therefore leave this handle invalid.
  if (r->completed && r->autoKill) s->KillNow(index_);
}

}  // namespace engine
