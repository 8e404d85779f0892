#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace engine {

class AnimationClip;
class AnimatorController;

// The clips and state machines of the game, read from content. A file holds a list of clips
// and a list of controllers; controllers name the clips their states play (clips of this file
// or of one loaded before), or describe a state's clip in place (it is then named after the
// state):
//
// {
//   "clips": [
//     {"name": "Attack", "length": 1.1, "loop": false,
//      "events": [{"time": 0.45, "function": "OnAttackAnimationHit"}]},
//     {"name": "Idle", "length": 2.0, "loop": true}
//   ],
//   "controllers": [
//     {"name": "Enemy",
//      "parameters": [{"name": "Speed", "type": "float", "default": 0},
//                     {"name": "Attack", "type": "trigger"},
//                     {"name": "Phase", "type": "int"}, {"name": "Run", "type": "bool"}],
//      "initialState": "Idle",                              // the first state when left out
//      "states": [{"name": "Idle", "clip": "Idle"},
//                 {"name": "Attack", "clip": "Attack", "speed": 1.0},
//                 {"name": "Open", "clip": {"length": 2, "events": [{"time": 1.2, "function": "chestOpened"}]}}],
//      "transitions": [
//        {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
//        {"from": "Attack", "to": "Idle", "exitTime": 1.0},
//        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]}
//   ]
// }
//
// Parameter types: "float", "int", "bool", "trigger". Condition modes: "if" and "ifNot" (bools;
// "if" is the default for bools and triggers), "greater" and "less" (floats and ints), "equals"
// and "notEqual" (ints); the threshold is needed by the comparing modes. A transition from
// "Any" leaves whatever state plays ("canTransitionToSelf": true lets it restart its target).
//
// Every problem is reported with the file and field; a clip or controller with a problem is
// left out, so the game finds none under that name and carries on without it.
class AnimationLibrary {
 public:
  // Adds the clips and controllers of one parsed file (its root object).
  void Load(const content::Field& root);
  // Reads, parses and adds a file; problems (also a missing file) go to `diagnostics`.
  void LoadFile(const std::string& path, content::ContentDiagnostics& diagnostics, std::string displayName = {});

  std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
  std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
  const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return clips_; }
  const std::vector<std::shared_ptr<const AnimatorController>>& Controllers() const { return controllers_; }

  // One clip described by `field` (for content elsewhere that describes its own, such as an
  // enemy variant's clips); `name` is used when the field has none. Null on any problem.
  static std::shared_ptr<AnimationClip> ReadClip(const content::Field& field, std::string name = {});

 private:
  std::shared_ptr<AnimatorController> ReadController(const content::Field& field) const;

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::vector<std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace engine
