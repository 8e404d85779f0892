/*
 * Paints every sprite recipe and packs the results into one square RGBA atlas, then answers
 * lookups by name and single-pixel alpha queries from it. Build fills the pixels, the name table
 * and the white block that the later calls read, so it has to run first. A lookup gives texture
 * coordinates and a size, which the painter turns into quads.
 */
#include "frontend/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <stb_rect_pack.h>

#include "frontend/platform/Log.h"
#include "frontend/ui/SpriteCanvas.h"
#include "frontend/ui/SpriteRecipes.h"

namespace frontend {

void SpriteAtlas::Build() {
  const std::vector<SpriteRecipe> recipes = AllSpriteRecipes();
  std::vector<stbrp_rect> rects(recipes.size() + 1);
  const int pad = 4;  // keeps sprites apart down to the second mip level
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = recipes[i].width + 2 * pad;
    rects[i].h = recipes[i].height + 2 * pad;
  }
  // The white block for plain rectangles.
  rects.back().id = static_cast<int>(recipes.size());
  rects.back().w = rects.back().h = 4 + 2 * pad;

  int size = 512;
  for (;; size *= 2) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(size));
    stbrp_context ctx;
    // With as many nodes as the target is wide, the packer need not round widths up. Each failed
    // try starts over from an empty square of twice the side, until everything fits.
    stbrp_init_target(&ctx, size, size, nodes.data(), static_cast<int>(nodes.size()));
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) break;
  }
  width_ = height_ = size;
  pixels_.assign(static_cast<std::size_t>(size * size * 4), 0);
  const float inv = 1.0f / static_cast<float>(size);

  auto blit = [&](const stbrp_rect& rect, int w, int h, const std::vector<std::uint8_t>& rgba) {
    // Copy with the edge pixels repeated into the padding, so filtering never bleeds.
    for (int y = -pad; y < h + pad; ++y) {
      for (int x = -pad; x < w + pad; ++x) {
        const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
        const std::size_t src = static_cast<std::size_t>((sy * w + sx) * 4);
        // rect.x and rect.y mark the padded corner, so the sprite itself starts pad further in.
        // For x = -4 the write lands on rect.x and clamping reads source column 0.
        const std::size_t dst = static_cast<std::size_t>(((rect.y + pad + y) * size + rect.x + pad + x) * 4);
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(src), 4,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(dst));
      }
    }
  };
  auto info = [&](const stbrp_rect& rect, int w, int h) {
    SpriteInfo s;
    // In a 512 atlas a 128-wide sprite packed at x = 0 gets u from 4/512 to 132/512, leaving the
    // padding out.
    s.uv0 = {static_cast<float>(rect.x + pad) * inv, static_cast<float>(rect.y + pad) * inv};
    s.uv1 = {static_cast<float>(rect.x + pad + w) * inv, static_cast<float>(rect.y + pad + h) * inv};
    s.size = {w, h};
    return s;
  };

  sprites_.clear();
  for (const stbrp_rect& rect : rects) {
    if (rect.id == static_cast<int>(recipes.size())) {
      blit(rect, 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
      white_ = info(rect, 4, 4);
      // Sample the middle only, so bilinear filtering stays on pure white.
      const glm::vec2 mid = 0.5f * (white_.uv0 + white_.uv1);
      white_.uv0 = white_.uv1 = mid;
      continue;
    }
    const SpriteRecipe& recipe = recipes[static_cast<std::size_t>(rect.id)];
    SpriteCanvas canvas(recipe.width, recipe.height);
    recipe.draw(canvas);
    blit(rect, recipe.width, recipe.height, canvas.ToRgba8());
    SpriteInfo s = info(rect, recipe.width, recipe.height);
    s.border = recipe.border;
    // emplace keeps the first entry, so a second recipe with the same name is drawn and packed but
    // can't be found.
    sprites_.emplace(recipe.name, s);
  }
  sprites_.emplace(kWhite, white_);
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : &it->second;
}

const SpriteInfo& SpriteAtlas::FindOrWhite(std::string_view name) const {
  // An empty name asks for no picture at all, so it skips the warning.
  if (name.empty()) return white_;
  if (const SpriteInfo* s = Find(name)) return *s;
  Log::WarnOnce("sprite:" + std::string(name),
                "no sprite named \"" + std::string(name) + "\"; drawing a plain rectangle");
  return white_;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, s] : sprites_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

std::uint8_t SpriteAtlas::AlphaAt(const SpriteInfo& sprite, int x, int y) const {
  // Undoes the division by the atlas size; rounding rather than truncating keeps 3.9999 from
  // becoming column 3.
  const int px = static_cast<int>(std::lround(sprite.uv0.x * static_cast<float>(width_))) + x;
  const int py = static_cast<int>(std::lround(sprite.uv0.y * static_cast<float>(height_))) + y;
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return 0;
  return pixels_[static_cast<std::size_t>((py * width_ + px) * 4 + 3)];
}

}  // namespace frontend
