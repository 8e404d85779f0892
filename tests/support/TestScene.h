/*
 * Provides a component that counts its life-cycle calls and can write some of them to a log shared
 * by several probes. Tests can hook callbacks into it to act during a call.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace test {

// A component that records its life-cycle calls into a shared log, for order checks.
class Probe : public engine::Component {
 public:
  // The log is borrowed and must outlive the probe, which still writes to it in OnDestroy; null
  // turns logging off, not counting.
  explicit Probe(std::vector<std::string>* log = nullptr, std::string id = "") : log_(log), id_(std::move(id)) {}
  int awake = 0, enable = 0, start = 0, update = 0, fixed = 0, late = 0, disable = 0, destroy = 0;
  std::function<void()> onAwake, onUpdate, onDestroy;

 protected:
  // Counter and log are updated before the callback, so the callback already sees this call.
  void Awake() override { ++awake; Log("Awake"); if (onAwake) onAwake(); }
  void OnEnable() override { ++enable; Log("OnEnable"); }
  void Start() override { ++start; }
  void Update() override { ++update; if (onUpdate) onUpdate(); }
  void FixedUpdate() override { ++fixed; }
  void LateUpdate() override { ++late; }
  void OnDisable() override { ++disable; Log("OnDisable"); }
  void OnDestroy() override { ++destroy; Log("OnDestroy"); if (onDestroy) onDestroy(); }

 private:
  // Id "a" gives "a.Awake"; an empty id gives just "Awake".
  void Log(const char* what) {
    if (log_) log_->push_back(id_.empty() ? what : id_ + "." + what);
  }
  std::vector<std::string>* log_;
  std::string id_;
};

}  // namespace test
