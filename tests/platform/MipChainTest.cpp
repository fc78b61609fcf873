/*
 * Halves small grey pictures once each and compares the size and every byte with the expected
 * picture. Inputs and results are both written as grey values and expanded to four bytes a pixel
 * by the same helper.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/MipChain.h"

namespace {

// A picture whose every pixel is one grey value with full alpha.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
  std::vector<std::uint8_t> pixels;
  for (const int v : values) {
    for (int c = 0; c < 3; ++c) pixels.push_back(static_cast<std::uint8_t>(v));
    pixels.push_back(255);
  }
  return pixels;
}

TEST(MipChainTest, EachHalfIsTheRoundedMeanOfWhatItCoversDownToOnePixel) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> grey;
    int halfWidth, halfHeight;
    std::vector<int> half;
  };
  // Means round to the nearest value: 765 / 4 = 191.25 gives 191, and 510 / 4 = 127.5 gives 128.
  // In the odd case both 200s drop out, leaving (10 + 20 + 30 + 40) / 4 = 25.
  const Case cases[] = {
      {"two by two", 2, 2, {0, 255, 255, 255}, 1, 1, {191}},
      {"a checker averages to its middle grey", 4, 2, {0, 255, 0, 255, 255, 0, 255, 0}, 2, 1, {128, 128}},
      {"an odd side leaves its last column out", 3, 2, {10, 20, 200, 30, 40, 200}, 1, 1, {25}},
      {"a row only halves across", 4, 1, {0, 100, 200, 250}, 2, 1, {50, 225}},
      {"a column only halves down", 1, 4, {0, 100, 200, 250}, 1, 2, {50, 225}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> pixels = Grey(c.grey);
    std::vector<std::uint8_t> out;
    int width = 0, height = 0;
    platform::MipChain::Halve(pixels.data(), c.width, c.height, out, width, height);
    EXPECT_EQ(width, c.halfWidth) << c.what;
    EXPECT_EQ(height, c.halfHeight) << c.what;
    EXPECT_EQ(out, Grey(c.half)) << c.what;
  }
}

}  // namespace
