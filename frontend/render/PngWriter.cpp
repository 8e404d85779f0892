/*
 * Checks that the pixel buffer matches the stated size, encodes it to PNG in memory, then writes
 * the bytes in one go. Each failing step fills `error` and returns false; `error` is left
 * untouched on success.
 */
#include "frontend/render/PngWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <stb_image_write.h>

namespace frontend {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomRowFirst, std::string& error) {
  // Four bytes per pixel, multiplied as size_t so a large image does not overflow int: 2 x 3 needs
  // exactly 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "cannot write " + path + ": the image is " + std::to_string(width) + " x " + std::to_string(height) +
            " but holds " + std::to_string(rgba.size()) + " bytes";
    return false;
  }
  // Encode in memory, then write: a failing file reports the system's reason.
  std::vector<unsigned char> png;
  // stb may deliver the PNG in several pieces, so each call appends to the vector passed as
  // context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  const int stride = width * 4;
  const unsigned char* first = rgba.data();
  int ok = 0;
  if (bottomRowFirst) {
    // Start at the last row and step backwards: stb takes a negative stride.
    first = rgba.data() + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride);
    // For 2 x 3 pixels the stride is 8, so reading starts at byte 16, then goes to 8 and 0.
    ok = stbi_write_png_to_func(append, &png, width, height, 4, first, -stride);
  } else {
    ok = stbi_write_png_to_func(append, &png, width, height, 4, first, stride);
  }
  if (!ok || png.empty()) {
    error = "cannot encode " + path + " as PNG";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so a write that fails late still shows in the check below.
  out.close();
  if (!out) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace frontend
