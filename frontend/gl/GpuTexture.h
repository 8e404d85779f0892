#pragma once

#include <cstdint>
#include <utility>

namespace frontend {

// A 2D texture uploaded once: one coverage byte per pixel, or RGBA8. Mipmapped two levels deep
// (the atlases are padded for that), filtered linearly.
class GpuTexture {
 public:
  enum class Format { R8, Rgba8 };

  GpuTexture() = default;
  ~GpuTexture();
  GpuTexture(GpuTexture&& other) noexcept : id_(std::exchange(other.id_, 0u)) {}
  GpuTexture& operator=(GpuTexture&& other) noexcept;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  void Upload(Format format, int width, int height, const std::uint8_t* pixels);
  void Bind(int unit) const;
  bool Valid() const { return id_ != 0; }

 private:
  unsigned id_ = 0;
};

}  // namespace frontend
