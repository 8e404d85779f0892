#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// The game's sound effects, synthesised from oscillators, noise and envelopes: no sound files
// are shipped. Each effect is named like the game's sound table (Shoot, Explosion, Buy, ...) and
// renders the same samples every time.
class SoundSynth {
 public:
  // Mono samples in [-1, 1] at `sampleRate`; empty for a name it does not know.
  static std::vector<float> Render(std::string_view name, int sampleRate);
  static const std::vector<std::string>& Names();
};

}  // namespace frontend
