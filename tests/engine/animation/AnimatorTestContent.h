/*
 * Turns JSON text into an animation library and gives each test a fresh scene holding one object
 * with a recorder and an animator on the Enemy controller. Events raised by the animator arrive at
 * the recorder as messages on that object, are logged with the frame number, and may then run a
 * handler chosen by the test. Through such a handler a test can change the animator in the middle
 * of a frame. Tests advance the scene and compare the log and the current state name with what
 * they expect.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"

namespace animtest {

// An enemy-like state machine: idle and walk loops, an attack with its hit moment, a death,
// a boss phase, and a combo clip with several events close together.
inline constexpr const char* kEnemyContent = R"({
  "clips": [
    {"name": "Idle", "length": 2.0, "loop": true},
    {"name": "Walk", "length": 1.0, "loop": true,
     "events": [{"time": 1.0, "function": "LoopEnd"}, {"time": 0.25, "function": "Footstep"},
                {"time": 0.0, "function": "LoopStart"}]},
    {"name": "Attack", "length": 1.0, "events": [{"time": 0.51, "function": "Hit"}]},
    {"name": "Combo", "length": 1.0,
     "events": [{"time": 0.9, "function": "D"}, {"time": 0.2, "function": "A"},
                {"time": 0.4, "function": "B"}, {"time": 0.4, "function": "C"}]},
    {"name": "Heavy", "length": 2.0, "events": [{"time": 1.49, "function": "HeavyHit"}]}
  ],
  "controllers": [
    {"name": "Enemy",
     "parameters": [{"name": "Speed", "type": "float"}, {"name": "Attack", "type": "trigger"},
                    {"name": "Phase", "type": "int"}, {"name": "Dead", "type": "bool"},
                    {"name": "Aggro", "type": "float", "default": 0.25}],
     "initialState": "Idle",
     "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Idle", "clip": "Idle"},
                {"name": "Attack", "clip": "Attack"}, {"name": "Combo", "clip": "Combo"},
                {"name": "Rage", "clip": {"length": 1.0, "loop": true}},
                {"name": "Death", "clip": {"length": 1.0, "events": [{"time": 0, "function": "Died"}]}}],
     "transitions": [
       {"from": "Any", "to": "Death", "conditions": [{"parameter": "Dead"}]},
       {"from": "Any", "to": "Rage", "conditions": [{"parameter": "Phase", "mode": "equals", "threshold": 2}]},
       {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
       {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
       {"from": "Attack", "to": "Idle", "exitTime": 1.0},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]}
     ]}
  ]
})";

// Records the animation events its object receives, with the frame they came in.
class Recorder : public engine::Component {
 public:
  struct Call {
    std::string name;
    std::int64_t frame;
  };
  std::vector<Call> calls;
  // Looked up by event name on each delivery, so a test may add or clear handlers after Listen. A
  // missing entry or an empty function is skipped.
  std::map<std::string, std::function<void()>> onCall;

  // Only names passed here are logged; for others Count stays 0 even if the event fires. Each
  // lambda copies its name, because the list is often a temporary that is gone before the first
  // event.
  void Listen(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      RegisterMessage(n, [this, n] {
        // Logged before the handler runs, so an event whose handler switches state or disables the
        // animator still appears in the log.
        calls.push_back({n, time().frameCount});
        // The handler runs in place inside the map, so it must not erase or replace its own entry.
        if (auto it = onCall.find(n); it != onCall.end() && it->second) it->second();
      });
    }
  }
  int Count(const std::string& name) const {
    int c = 0;
    for (const Call& call : calls) c += call.name == name;
    return c;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& call : calls) out.push_back(call.name);
    return out;
  }
};

// Uses EXPECT because the fatal ASSERT macros do not compile in a function that returns a value;
// after a failure the library is still returned and the test goes on.
inline engine::AnimationLibrary LoadLibrary(const char* json) {
  engine::content::ContentDiagnostics diag;
  const auto doc = engine::content::ContentDocument::Parse(json, "content/animations.json", diag);
  engine::AnimationLibrary library;
  library.Load(doc.Root());
  EXPECT_TRUE(diag.Ok()) << diag.Report();
  return library;
}

// Member order matters: the library exists before the animator asks it for a controller, and the
// scene, with its components, is destroyed before the library.
struct AnimatorFixture : ::testing::Test {
  engine::AnimationLibrary library = LoadLibrary(kEnemyContent);
  engine::Scene scene;
  engine::GameObject& go = scene.CreateObject("enemy");
  Recorder& recorder = go.AddComponent<Recorder>();
  engine::Animator& animator = go.AddComponent<engine::Animator>(library.FindController("Enemy"));

  AnimatorFixture() {
    // Covers each event function named in kEnemyContent; an event added there must be added here
    // too, or it goes unrecorded.
    recorder.Listen({"Hit", "HeavyHit", "Footstep", "LoopStart", "LoopEnd", "A", "B", "C", "D", "Died"});
  }
  std::string State() const { return animator.GetCurrentStateInfo().name; }
};

}  // namespace animtest
