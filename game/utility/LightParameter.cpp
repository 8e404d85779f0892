/*
 * Fades up to three light properties through lists of values. Start finds the light and prepares
 * each channel; Update advances them by the frame time. A Channel is a short-lived view, rebuilt
 * for each call, whose references write straight into the component's fields, so the state lasts
 * between frames.
 */
#include "game/utility/LightParameter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/core/Log.h"

namespace game {

namespace {

// One animated channel of the light: its list, clock, pair and index.
template <class T>
struct Channel {
  bool& modify;
  std::vector<T>& values;
  float time;
  float& count;
  T& a;
  T& b;
  int& index;

  // Takes the entry at index and its successor, then moves index on. Three entries give the pairs
  // 0-1, 1-2, 2-0. The list must not be empty.
  void LoadPair() {
    const int n = static_cast<int>(values.size());
    a = values[static_cast<std::size_t>(index)];
    const int next = index + 1 < n ? index + 1 : 0;
    b = values[static_cast<std::size_t>(next)];
    index = next;
  }

  // `one` and `none` are the messages for a list of one entry and an empty list.
  void Start(const std::string& lampName, bool selectedIsFirst, const T& current, T& lightValue, const char* one,
             const char* none) {
    if (!modify) return;
    index = 0;
    count = time;
    if (selectedIsFirst) {
      if (values.empty()) {
        LogError("Lampe (" + lampName + ") : " + one);
        modify = false;
        return;
      }
      // The light's own value counts as an entry, so one authored value is enough to cycle here,
      // while the other branch needs two.
      values.insert(values.begin(), current);
      LoadPair();
      return;
    }
    if (values.size() >= 2) {
      lightValue = values.front();
      LoadPair();
      return;
    }
    LogError("Lampe (" + lampName + ") : " + (values.size() == 1 ? one : none));
    modify = false;
  }

  void Step(T& lightValue, float dt) {
    if (!modify) return;
    // A time of 0 or less has no fade: the channel shows B at once.
    const float k = time > 0.0f ? std::clamp(count / time, 0.0f, 1.0f) : 0.0f;
    // k falls from 1 to 0 as count runs down. With time 2, count 0.5, a 10 and b 20, k is 0.25 and
    // the light gets 17.5.
    lightValue = b + (a - b) * k;
    if (count > 0.0f) {
      count -= dt;
    } else {
      // Reached only in a frame that has already shown b. The next pair starts from that same
      // value, so the light does not jump.
      LoadPair();
      count = time;
    }
  }
};

}  // namespace

void LightParameter::Start() {
  engine::Light* light = gameObject().GetComponent<engine::Light>();
  light_ = light;
  if (!light) return;
  const std::string& name = gameObject().Name();
  Channel<glm::vec4>{modifyColor, colors, timeColor, countTimeColor, colorA, colorB, colorIndex}.Start(
      name, selectedIsFirst, light->color, light->color, "Une seule couleur est sélectionnée",
      "Aucune couleur sélectionnée");
  Channel<float>{modifyIntensity, intensities, timeIntensity, countTimeIntensity, intensityA, intensityB, intensityIndex}
      .Start(name, selectedIsFirst, light->intensity, light->intensity, "Une seule intensité est sélectionnée",
             "Aucune intensité sélectionnée");
  Channel<float>{modifyRange, ranges, timeRange, countTimeRange, rangeA, rangeB, rangeIndex}.Start(
      name, selectedIsFirst, light->range, light->range, "Une seule range est sélectionnée",
      "Aucune range sélectionnée");
}

void LightParameter::Update() {
  engine::Light* light = light_.Get();
  if (!light) return;
  const float dt = time().deltaTime;
  Channel<glm::vec4>{modifyColor, colors, timeColor, countTimeColor, colorA, colorB, colorIndex}.Step(light->color, dt);
  Channel<float>{modifyIntensity, intensities, timeIntensity, countTimeIntensity, intensityA, intensityB, intensityIndex}
      .Step(light->intensity, dt);
  Channel<float>{modifyRange, ranges, timeRange, countTimeRange, rangeA, rangeB, rangeIndex}.Step(light->range, dt);
}

}  // namespace game
