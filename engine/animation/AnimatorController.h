#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

namespace engine {

class AnimationClip;

// A state machine asset shared by every Animator that plays it: parameters with their defaults,
// states with their clips, transitions, and the state it starts in. Built once (from content or
// in code) and then only read; each Animator keeps its own parameter values, current state and
// clip overrides.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {});

  const std::string& Name() const { return name_; }

  // ---- parameters
  // Fails for an empty name, a name already used, or a name whose identifier another uses.
  bool AddParameter(std::string name, AnimatorParameterType type);
  bool AddParameter(AnimatorParameter parameter);  // id is computed from the name
  int FindParameter(std::string_view name) const;
  int FindParameterById(int id) const;
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }

  // ---- states
  // Returns the new state's index, or -1 for an empty, taken or reserved ("Any") name, a name
  // whose identifier another uses, or no clip.
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  int FindState(std::string_view name) const;
  int FindStateById(int id) const;
  const std::vector<AnimatorState>& States() const { return states_; }
  // The first state added, unless set.
  int InitialState() const { return initial_; }
  bool SetInitialState(std::string_view name);

  // ---- transitions
  // Resolves the transition's names and adds it. Returns what is wrong with it (and adds
  // nothing), or an empty string.
  std::string AddTransition(AnimatorTransition transition);
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  // Indices into Transitions(), each list in the order added: from any state, from state s.
  const std::vector<int>& AnyStateTransitions() const { return anyState_; }
  const std::vector<int>& TransitionsFrom(int state) const;

  // Whether a condition mode can test a parameter type: empty when it can, else why not.
  static std::string ConditionProblem(AnimatorParameterType type, AnimatorConditionMode mode);

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> anyState_;
  std::vector<std::vector<int>> fromState_;
  int initial_ = -1;
};

}  // namespace engine
