/*
 * Writes small images with PngWriter and checks the outcome from outside: good files are decoded
 * again with stb_image and compared with the source pixels, bad requests must return false and
 * leave a telling message in `error`. Both row orders go through the same comparison.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <stb_image.h>

#include "frontend/render/PngWriter.h"

namespace {

namespace fs = std::filesystem;
using frontend::PngWriter;

// Red encodes the column and green the row, so a flipped or shifted image shows up. The byte casts
// would wrap beyond 13 columns or 9 rows.
std::vector<std::uint8_t> Gradient(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 20);
      p[1] = static_cast<std::uint8_t>(y * 30);
      p[2] = 77;
      p[3] = 255;
    }
  }
  return px;
}

TEST(PngWriter, WritesWhatReadsBackTopRowFirstEitherWay) {
  const int w = 7, h = 5;
  const std::vector<std::uint8_t> px = Gradient(w, h);
  for (bool bottomFirst : {false, true}) {
    const fs::path path = fs::path(testing::TempDir()) / ("png_" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path.string(), w, h, px, bottomFirst, error)) << error;
    int rw = 0, rh = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file stores, so the offsets
    // match those of px.
    unsigned char* back = stbi_load(path.c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    for (int y = 0; y < h; ++y) {
      // Rows given bottom first come out flipped, so the file always starts with the top row.
      const int src = bottomFirst ? h - 1 - y : y;
      // One pixel per row, in column 3, is enough to identify it. With bottomFirst, file row 0
      // must match input row 4, whose green is 4 * 30 = 120.
      EXPECT_EQ(back[(y * w + 3) * 4 + 1], px[static_cast<std::size_t>((src * w + 3) * 4 + 1)]) << "row " << y;
      EXPECT_EQ(back[(y * w + 3) * 4 + 0], px[static_cast<std::size_t>((src * w + 3) * 4 + 0)]);
    }
    stbi_image_free(back);
    fs::remove(path);
  }
}

TEST(PngWriter, FailuresSayWhy) {
  struct Case {
    const char* what;
    std::string path;
    int w, h;
    std::size_t bytes;
    const char* mentions;
  };
  // Each case breaks one thing: 2 x 2 x 4 is the 16 bytes given, so only the folder is wrong; 4 x
  // 4 needs 64 bytes, not 10; 0 bytes do fit 0 x 0, so the size itself must be refused.
  const Case cases[] = {
      {"missing folder", "/nonexistent-folder/x.png", 2, 2, 16, "/nonexistent-folder/x.png"},
      {"wrong byte count", (fs::path(testing::TempDir()) / "short.png").string(), 4, 4, 10, "holds 10 bytes"},
      {"empty image", (fs::path(testing::TempDir()) / "empty.png").string(), 0, 0, 0, "0 x 0"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PngWriter::Write(c.path, c.w, c.h, std::vector<std::uint8_t>(c.bytes, 9), false, error)) << c.what;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
