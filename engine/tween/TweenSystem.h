#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Scene;
class Transform;

namespace detail {
// Shared with handles so that a handle outliving its system reads as invalid.
struct TweenAnchor {
  TweenSystem* system = nullptr;
};
}  // namespace detail

// Runs every tween of a scene once per frame, after the updates and the sequences. A tween
// created during a frame's updates takes its first step in that same frame; one created by a
// tween callback takes its first step in the next frame. Top-level tweens step in creation order.
//
// Values: a tween reads its start value when it starts (after its delay; inside a sequence, when
// the sequence reaches it), unless From gave one, and writes start + (end − start) × ease(t).
// Tweens without an ease use the default ease (out-quad unless changed with SetDefaultEase).
// With a built-in ease the last cycle ends exactly on the end value (on the start value after an
// even number of yoyo cycles, and for punches); an authored curve ends where the curve does.
//
// A tween with neither a target nor a link belongs to the scene load that made it: a reload ends
// it before it can call into the world that is gone.
//
// Errors (a bad duration, adding to a started sequence, controlling a nested tween) leave things
// unchanged (or clamped) and are reported on stderr and through LastError().
class TweenSystem final : public SceneSystem {
 public:
  using FloatGetter = std::function<float()>;
  using FloatSetter = std::function<void(float)>;
  using VectorGetter = std::function<glm::vec3()>;
  using VectorSetter = std::function<void(const glm::vec3&)>;
  using ColorGetter = std::function<glm::vec4()>;
  using ColorSetter = std::function<void(const glm::vec4&)>;

  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;

  // The scene's tween system, added on first use.
  static TweenSystem& For(Scene& scene);

  int Order() const override { return -50; }  // after the sequence scheduler
  void AfterUpdate() override;

  // ---- transforms (target: the transform; dies with its GameObject)
  Tween Move(Transform& transform, const glm::vec3& end, float duration);       // world position
  Tween MoveLocal(Transform& transform, const glm::vec3& end, float duration);  // local position
  Tween Scale(Transform& transform, const glm::vec3& end, float duration);      // local scale
  Tween Scale(Transform& transform, float end, float duration);
  Tween Rotate(Transform& transform, const glm::quat& end, float duration);  // world rotation
  Tween Rotate(Transform& transform, const glm::vec3& endEulerDegrees, float duration);
  Tween RotateLocal(Transform& transform, const glm::quat& end, float duration);
  Tween RotateLocal(Transform& transform, const glm::vec3& endEulerDegrees, float duration);
  // Shakes the local scale (or local position) away from its start by up to `punch` and back:
  // `vibrato` oscillations, each swinging back past the start by `elasticity` (0 to 1) of the
  // swing out, shrinking to nothing; it always ends exactly on the start value.
  Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
  Tween PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

  // ---- values reached through a getter and a setter, for modules that add their own
  // shortcuts (image fill, canvas-group alpha, material colours). `target` is what the tween
  // animates; it dies with it.
  Tween Float(const TweenTarget& target, FloatGetter get, FloatSetter set, float end, float duration);
  Tween Vector(const TweenTarget& target, VectorGetter get, VectorSetter set, const glm::vec3& end, float duration);
  Tween Color(const TweenTarget& target, ColorGetter get, ColorSetter set, const glm::vec4& end, float duration);
  // Animates only the alpha of a colour; the other channels are read and kept each step.
  Tween Fade(const TweenTarget& target, ColorGetter get, ColorSetter set, float endAlpha, float duration);
  // Calls `action` after `seconds` (of real time with `realTime`), unless `owner` is gone first.
  Tween DelayedCall(float seconds, std::function<void()> action, bool realTime = false,
                    const TweenTarget& owner = {});
  TweenSequence Sequence(const TweenTarget& target = {});

  // ---- every tween of one target (and every sequence holding one); each returns how many
  // top-level tweens it affected
  int Kill(const TweenTarget& target, bool complete = false);
  int Complete(const TweenTarget& target);
  int Pause(const TweenTarget& target);
  int Play(const TweenTarget& target);
  bool IsTweening(const TweenTarget& target) const;  // any of them playing
  int KillAll(bool complete = false);

  // Live top-level tweens (a sequence counts once).
  std::size_t ActiveCount() const;

  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }

  const std::string& LastError() const { return lastError_; }
  int ErrorCount() const { return errorCount_; }
  // For modules that add their own shortcuts: reports through the same channel.
  void ReportError(std::string message) { Error(std::move(message)); }

 private:
  friend class Tween;
  friend class TweenSequence;

  static constexpr std::uint32_t kNone = 0xffffffffu;

  enum class Kind : std::uint8_t {
    Call,  // no value: a delayed call or an empty timeline
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchScale,
    PunchPosition,
    Float,
    Vector,
    Color,
    Fade,
    Sequence,
  };

  // One placed element of a sequence: a tween, or a callback when `child` is kNone.
  struct Item {
    std::uint32_t child = kNone;
    double start = 0.0;
    std::function<void()> callback;
    bool fired = false;
  };

  // Which callbacks a record has, so stepping need not look at the callbacks themselves.
  enum Callback : std::uint8_t { kOnStart = 1, kOnUpdate = 2, kOnStepComplete = 4, kOnComplete = 8 };

  struct Record {
    // Read on every step: kept together at the front.
    std::uint32_t generation = 1;
    std::uint32_t parent = kNone;  // the sequence holding it
    Kind kind = Kind::Call;
    LoopType loopType = LoopType::Restart;
    std::uint8_t callbacks = 0;
    bool inUse = false;
    bool killed = false;
    bool started = false;
    bool completed = false;
    bool playing = true;
    bool backwards = false;
    bool realTime = false;
    bool autoKill = true;
    bool applied = false;  // has written (or placed its children) at least once
    bool dead = false;     // inside a sequence, with its target gone: skipped
    bool relative = false;
    bool fromSet = false;
    bool locked = false;  // a sequence that has started: no more additions
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int vibrato = 10;
    float elasticity = 1.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    double duration = 0.0;
    double invDuration = 0.0;  // 1 / duration of a single value's cycle (0 for duration 0)
    double position = 0.0;
    std::int64_t cycle = 0;  // the cycle whose state the values show
    std::uint64_t load = 0;  // the scene load it was made in
    const AnimationCurve* curve = nullptr;
    Transform* transform = nullptr;
    TweenTarget target;
    TweenTarget link;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::quat qFrom{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat qTo{1.0f, 0.0f, 0.0f, 0.0f};

    // Used by some kinds, or only now and then.
    std::shared_ptr<const AnimationCurve> curveOwner;
    FloatGetter getFloat;
    FloatSetter setFloat;
    VectorGetter getVector;
    VectorSetter setVector;
    ColorGetter getColor;
    ColorSetter setColor;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::vector<Item> items;
    double lastStart = 0.0;

    std::function<void()>& CallbackFor(Callback which);
    void SetCallback(Callback which, std::function<void()> fn);
  };

  // Records in fixed blocks: contiguous for stepping, and never moved, so references survive
  // callbacks that create more tweens.
  class RecordStore {
   public:
    Record& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const Record& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    std::size_t size() const { return size_; }
    void emplace_back() {
      if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<Record[]>(kBlock));
      ++size_;
    }

   private:
    static constexpr std::size_t kBlock = 256;
    std::vector<std::unique_ptr<Record[]>> blocks_;
    std::size_t size_ = 0;
  };

  struct ActiveEntry {
    std::uint32_t index;
    std::uint32_t generation;
  };

  // Marks a stretch of work that may run callbacks; records released meanwhile are freed when
  // the outermost one ends, so nothing a caller still touches disappears under it.
  class BusyScope {
   public:
    explicit BusyScope(TweenSystem& system) : system_(system) { ++system_.busy_; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TweenSystem& system_;
  };

  Tween Create(Kind kind, const TweenTarget& target, float duration);
  Record* Buildable(std::uint32_t index, std::uint32_t generation, const char* operation);
  bool ValidTime(float time, const char* operation);
  // placement: 0 append, 1 join, 2 insert at `time`.
  void AddToSequence(std::uint32_t index, std::uint32_t generation, const Tween& tween, int placement,
                     const char* operation, float time = 0.0f);
  Tween TransformTween(Kind kind, Transform& transform, float duration);
  Tween Handle(std::uint32_t index) const;
  // The record a handle names, or null when it is gone (killed, freed, or its target dead).
  Record* Lookup(std::uint32_t index, std::uint32_t generation);
  // The live record behind a handle: none when its system is gone or the tween has died.
  static Record* Find(const Tween& tween);
  const Record* Lookup(std::uint32_t index, std::uint32_t generation) const;
  // As Lookup, and reports an error when the tween is inside a sequence.
  Record* LookupTopLevel(std::uint32_t index, std::uint32_t generation, const char* operation);
  bool Alive(const Record& r) const { return r.target.Alive() && r.link.Alive(); }
  // Made for a world that a reload has replaced, with nothing to tie it to the new one.
  bool Stale(const Record& r) const;
  void Error(std::string message);

  double Span(const Record& r) const;  // delay + every cycle (inside a sequence)
  double Full(const Record& r) const;  // every cycle; infinity for infinite loops
  float Eased(const Record& r, float t) const;
  void Lock(std::uint32_t index);
  void Begin(std::uint32_t index);  // reads the start value, runs OnStart
  void Capture(Record& r);
  void Apply(Record& r);
  void WriteFrom(Record& r);
  void Advance(std::uint32_t index, float dt);
  // Moves a tween to `target` seconds of played time, applying values and running callbacks.
  void MoveTo(std::uint32_t index, double target, bool silent);
  // Brings a sequence's children to `to` seconds of its cycle, in time order when moving
  // forward and in reverse when moving back.
  void MoveChildren(std::uint32_t index, double to, bool forward, bool silent);
  void CompleteNow(std::uint32_t index);
  void KillNow(std::uint32_t index);
  void Release(std::uint32_t index);
  void FreeReleased();
  void Compact();
  bool Matches(const Record& r, const void* key) const;
  // Runs one callback of a record; false when the record is gone or killed afterwards.
  bool Run(std::uint32_t index, Callback which);
  template <class Op>
  int ForTarget(const TweenTarget& target, Op op);

  std::shared_ptr<detail::TweenAnchor> anchor_;
  RecordStore records_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> released_;
  std::vector<ActiveEntry> active_;
  int busy_ = 0;
  bool needsCompaction_ = false;
  Ease defaultEase_ = Ease::OutQuad;
  std::string lastError_;
  int errorCount_ = 0;
};

}  // namespace engine
