#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(std::uint64_t id) = 0;
  virtual bool Contains(std::uint64_t id) const = 0;
};
}  // namespace detail

// Move-only token of one event subscription. Destroying or resetting it unsubscribes; it is safe
// to outlive the event (it then does nothing), and to reset while the event is being raised.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) {
    other.id_ = 0;
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (id_ != 0) {
      if (auto s = state_.lock()) s->Remove(id_);
    }
    state_.reset();
    id_ = 0;
  }
  // True while the handler is still subscribed (not removed, cleared or outlived by its event).
  bool Active() const {
    if (id_ == 0) return false;
    auto s = state_.lock();
    return s && s->Contains(id_);
  }

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
