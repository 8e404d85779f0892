#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationClip;
class AnimatorController;
class AnimatorSystem;
struct AnimatorTransition;

// Plays an AnimatorController on its object: holds the parameter values, the current state and
// its time, and sends each clip event's function name to the object (GameObject::SendMessage)
// as playback passes it. The AnimatorSystem advances every enabled animator once per frame,
// after Update and after the sequences, by the frame's game time × `Speed()`.
//
// Each frame: transitions that hold are taken first (at most one), then the state's time
// advances; an exit-time transition reached on the way switches at that moment and the rest of
// the frame's time plays in the next state. Events fire exactly once per pass over their time,
// in time order, also when one frame's step jumps over several of them, and on each pass of a
// looping clip. While the animator is disabled, or its speed is 0, nothing advances: no event
// fires, no transition is taken, and parameters set meanwhile wait.
//
// An event handler may change the animator: when it switches the state (Play, reset), disables
// the animator or sets its speed to 0, the remaining events of that frame are not sent and
// playback resumes later from the event's moment.
//
// Switching the animator off keeps its state; switching its object off and on again starts it
// afresh from its initial state with default parameters, as a reused (pooled) object expects.
//
// Setting a parameter that the controller lacks, or of another type, does nothing; reading one
// gives 0 / false.
class Animator : public Component {
 public:
  // The identifier of a parameter or state name, for the overloads that take one.
  static constexpr int StringToHash(std::string_view name) { return detail::AnimatorNameHash(name); }

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  // ---- controller; setting one starts it afresh and drops the overrides
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  bool HasController() const { return controller_ != nullptr; }

  // ---- playback
  float Speed() const { return speed_; }
  void SetSpeed(float speed);  // negative speeds count as 0
  // Switches to the named state now, at the given normalised time. False (no change) for an
  // unknown state.
  bool Play(std::string_view stateName, float normalizedTime = 0.0f);
  bool Play(int stateId, float normalizedTime = 0.0f);
  // Back to the initial state with every parameter at its default and no trigger set.
  void ResetToInitialState();
  AnimatorStateInfo GetCurrentStateInfo() const;
  bool HasState(std::string_view stateName) const;

  // ---- clip overrides: the named state plays `clip` (its length and events) instead of its
  // own. False when the controller has no such state. Replacing the clip of the playing state
  // keeps its normalised time.
  bool OverrideClip(std::string_view stateName, std::shared_ptr<const AnimationClip> clip);
  void ClearOverride(std::string_view stateName);
  void ClearOverrides();
  // The clip a state plays (its override, if any); null for an unknown state.
  const AnimationClip* GetClip(std::string_view stateName) const;

  // ---- parameters, by name or by identifier
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);

  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  bool IsTriggerSet(int id) const;
  bool HasParameter(std::string_view name) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;

  union Value {
    float f;
    int i;
    bool b;
  };

  // One frame of `deltaTime` game seconds (before this animator's speed).
  void Advance(float deltaTime);
  const AnimationClip& ClipOf(int state) const;
  std::shared_ptr<const AnimationClip> ClipPtrOf(int state) const;
  void Enter(int state, double normalizedTime);
  bool TryTransition();
  bool ConditionsHold(const AnimatorTransition& t) const;
  double NextExitTime(double after, double until) const;
  // Sends the events between the playhead and `until`; false when a handler interrupted.
  bool FireEvents(double until);
  bool StillPlaying(std::uint64_t serial) const;
  int ParameterIndex(int id, AnimatorParameterType type) const;
  void ResetParameters();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::shared_ptr<const AnimationClip>> overrides_;  // per state; null for none
  std::vector<Value> values_;
  float speed_ = 1.0f;
  int state_ = -1;
  double normalized_ = 0.0;    // time in the state / clip length, counting passes
  std::int64_t pass_ = 0;      // the pass the next events belong to (looping clips)
  std::size_t nextEvent_ = 0;  // events of that pass already sent
  std::uint64_t serial_ = 0;   // bumped whenever what plays changes under the playhead
  bool restartOnEnable_ = false;
  bool registered_ = false;
};

}  // namespace engine
