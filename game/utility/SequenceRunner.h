#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace game {

// The shared runner of the library's timed sequences: a scene object of its own, created on first
// use, on which every library sequence runs (so they outlive the component that asked for them).
class SequenceRunner : public engine::Component {
 public:
  static constexpr const char* kObjectName = "[SequenceRunner]";

  // The runner of the current scene, created on demand; none only when there is no scene.
  static SequenceRunner* Instance();

  engine::SequenceHandle Run(engine::Sequence sequence) { return StartSequence(std::move(sequence)); }
  void StopOne(engine::SequenceHandle& handle) { StopSequence(handle); }
  void StopAll() { StopAllSequences(); }

 protected:
  void Awake() override;

 private:
  inline static engine::Ref<SequenceRunner> instance;
};

}  // namespace game
