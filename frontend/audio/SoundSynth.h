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
  // The effect that plays for a clip name: the same name ("Shoot"), a file name of it in any
  // case and spelling ("audio/sfx/shoot.ogg", "left_step"), else the effect whose kind the name
  // speaks of ("pistol_shot" → Shoot, "barrel_explode" → Explosion). Empty when none fits.
  static std::string NameFor(std::string_view clip);
};

}  // namespace frontend
