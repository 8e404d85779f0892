#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/event/Subscription.h"

namespace engine {

// A multicast event raised synchronously, handlers in subscription order.
// During a raise, a handler may subscribe or unsubscribe itself or any other handler: a handler
// added during a raise first runs in the next raise; a handler removed during a raise, before its
// turn, does not run (its owner may already be gone). Raises may nest.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = state_->nextId++;
    state_->entries.push_back(Entry{id, std::move(handler), true});
    return Subscription(std::weak_ptr<detail::EventStateBase>(state_), id);
  }

  template <class T>
  [[nodiscard]] Subscription Subscribe(T* object, void (T::*method)(Args...)) {
    return Subscribe([object, method](Args... args) { (object->*method)(args...); });
  }

  void Raise(Args... args) {
    // Keep the state alive even if the owner of a member event dies during the raise.
    std::shared_ptr<State> keep = state_;
    State& s = *keep;
    ++s.raising;
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = s.entries[i];  // deque: stays valid while handlers append
      if (e.alive) e.handler(args...);
    }
    if (--s.raising == 0) s.Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  // Removes every handler; tokens taken before become inert.
  void Clear() {
    for (Entry& e : state_->entries) e.alive = false;
    if (state_->raising == 0) state_->entries.clear();
    state_->dirty = state_->raising != 0;
  }

  std::size_t HandlerCount() const {
    return static_cast<std::size_t>(std::count_if(state_->entries.begin(), state_->entries.end(),
                                                  [](const Entry& e) { return e.alive; }));
  }
  bool Empty() const { return HandlerCount() == 0; }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool alive;
  };
  struct State final : detail::EventStateBase {
    std::deque<Entry> entries;
    std::uint64_t nextId = 1;
    int raising = 0;
    bool dirty = false;

    void Remove(std::uint64_t id) override {
      for (Entry& e : entries) {
        if (e.id == id && e.alive) {
          e.alive = false;
          if (raising == 0) {
            Compact();
          } else {
            dirty = true;
          }
          return;
        }
      }
    }
    bool Contains(std::uint64_t id) const override {
      for (const Entry& e : entries) {
        if (e.id == id) return e.alive;
      }
      return false;
    }
    void Compact() {
      if (!dirty && std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.alive; })) return;
      entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.alive; }),
                    entries.end());
      dirty = false;
    }
  };

  std::shared_ptr<State> state_;
};

}  // namespace engine
