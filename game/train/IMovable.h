#pragma once

namespace game {

// Something that moves by itself at a speed it is told to head for.
class IMovable {
 public:
  virtual ~IMovable() = default;
  virtual void Move(float deltaTime) = 0;
  virtual void Stop() = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual float GetCurrentSpeed() const = 0;
};

}  // namespace game
