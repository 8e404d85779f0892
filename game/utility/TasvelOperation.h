#pragma once

#include <functional>

namespace game {

// An easing function from [0, 1] to [0, 1] (the library only has the linear one).
using EaseMethod = std::function<float(float)>;

inline float LinearEase(float x) { return x; }

// Base of the library's timed operations.
class TasvelOperation {
 public:
  virtual ~TasvelOperation() = default;

 protected:
  const EaseMethod& easeMethod() const { return easeMethod_; }
  void setEaseMethod(EaseMethod ease) { easeMethod_ = ease ? std::move(ease) : EaseMethod(LinearEase); }

 private:
  EaseMethod easeMethod_ = LinearEase;
};

}  // namespace game
