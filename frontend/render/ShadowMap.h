#pragma once

namespace frontend {

// The depth texture the sun's shadows are drawn into, with the framebuffer that writes it. Read
// back with comparison (a shadow sampler), so each lookup already blends four texels.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // (Re)creates the map at `resolution` texels a side when it has another size; false when the
  // GPU cannot make it (then there are no shadows).
  bool Ensure(int resolution);
  // Binds the framebuffer and viewport for drawing depth into the map, cleared to the farthest.
  void BeginDraw() const;
  unsigned Texture() const { return texture_; }
  int Resolution() const { return resolution_; }

 private:
  void Release();

  unsigned framebuffer_ = 0, texture_ = 0;
  int resolution_ = 0;
};

}  // namespace frontend
