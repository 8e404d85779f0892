/*
 * Builds the tables of a state machine and resolves names to indices as entries are added.
 * Parameters and states must be added before the transitions that name them. Entries are only ever
 * appended, so an index stays valid once given out, and a refused addition leaves the tables as
 * they were.
 */
#include "engine/animation/AnimatorController.h"

#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorHash.h"

namespace engine {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

bool AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return AddParameter(std::move(p));
}

bool AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (parameter.name.empty()) return false;
  // Replaces whatever id the caller filled in.
  parameter.id = detail::AnimatorNameHash(parameter.name);
  // The second test catches two different names with the same hash; a lookup by id would find only
  // the first of them.
  if (FindParameter(parameter.name) >= 0 || FindParameterById(parameter.id) >= 0) return false;
  parameters_.push_back(std::move(parameter));
  return true;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameterById(int id) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  // The reserved name would be ambiguous in AddTransition, which reads it as any state. A clip is
  // required because Animator dereferences it unchecked.
  if (name.empty() || name == AnimatorTransition::kAnyState || !clip) return -1;
  const int id = detail::AnimatorNameHash(name);
  if (FindState(name) >= 0 || FindStateById(id) >= 0) return -1;
  states_.push_back(AnimatorState{std::move(name), id, std::move(clip), speed});
  // Keeps one transition list per state, so a state index is also valid in fromState_.
  fromState_.emplace_back();
  if (initial_ < 0) initial_ = 0;
  return static_cast<int>(states_.size() - 1);
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindStateById(int id) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

bool AnimatorController::SetInitialState(std::string_view name) {
  const int s = FindState(name);
  if (s < 0) return false;
  initial_ = s;
  return true;
}

// The pairs allowed here decide which member of the value union Animator reads for a condition, so
// the two must change together.
std::string AnimatorController::ConditionProblem(AnimatorParameterType type, AnimatorConditionMode mode) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Trigger:
      return mode == M::If ? "" : "a trigger can only be tested with \"if\"";
    case AnimatorParameterType::Bool:
      return mode == M::If || mode == M::IfNot ? "" : "a bool can only be tested with \"if\" or \"ifNot\"";
    case AnimatorParameterType::Float:
      return mode == M::Greater || mode == M::Less ? "" : "a float can only be tested with \"greater\" or \"less\"";
    case AnimatorParameterType::Int:
      return mode == M::If || mode == M::IfNot
                 ? "an int is tested with \"greater\", \"less\", \"equals\" or \"notEqual\""
                 : "";
  }
  return "unknown parameter type";
}

// Works on its own copy and stores it last, so an early return adds nothing.
std::string AnimatorController::AddTransition(AnimatorTransition t) {
  if (t.from == AnimatorTransition::kAnyState) {
    t.fromIndex = -1;
  } else {
    // -1 also marks a transition from any state, so an unknown name has to return before the index
    // is used to choose a list.
    t.fromIndex = FindState(t.from);
    if (t.fromIndex < 0) return "no state named \"" + t.from + "\"";
  }
  t.toIndex = FindState(t.to);
  if (t.toIndex < 0) return "no state named \"" + t.to + "\"";
  // With neither, the transition would hold on every test.
  if (t.conditions.empty() && !t.exitTime) return "a transition needs conditions or an exit time";
  // The negated comparison also refuses NaN.
  if (t.exitTime && !(*t.exitTime >= 0.0f)) return "the exit time must be 0 or more";
  for (AnimatorCondition& c : t.conditions) {
    c.parameterIndex = FindParameter(c.parameter);
    if (c.parameterIndex < 0) return "no parameter named \"" + c.parameter + "\"";
    const std::string problem = ConditionProblem(parameters_[static_cast<std::size_t>(c.parameterIndex)].type, c.mode);
    if (!problem.empty()) return problem;
  }
  // Taken before the push, so it is the position the transition is about to get.
  const int index = static_cast<int>(transitions_.size());
  if (t.fromIndex < 0) {
    anyState_.push_back(index);
  } else {
    fromState_[static_cast<std::size_t>(t.fromIndex)].push_back(index);
  }
  transitions_.push_back(std::move(t));
  return {};
}

const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
  // Static, so the returned reference stays valid; an index out of range, such as -1 for no state,
  // gives this empty list.
  static const std::vector<int> kNone;
  if (state < 0 || static_cast<std::size_t>(state) >= fromState_.size()) return kNone;
  return fromState_[static_cast<std::size_t>(state)];
}

}  // namespace engine
