#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// Writes RGBA8 pixels as a PNG file with stb_image_write.
class PngWriter {
 public:
  // `bottomRowFirst` flips rows on the way out (pixels read back from OpenGL). On failure says
  // why in `error` (bad size, folder missing, not writable).
  static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                    bool bottomRowFirst, std::string& error);
};

}  // namespace frontend
