/*
 * Averages an RGBA8 picture two by two into one of half the size; feeding each result back in
 * yields the whole chain.
 */
#include "platform/MipChain.h"

#include <algorithm>

namespace platform {

void MipChain::Halve(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out, int& outWidth,
                     int& outHeight) {
  // The source must not lie in out, which is resized before it is read.
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  out.resize(static_cast<std::size_t>(outWidth) * outHeight * 4);
  // A side of one pixel is not halved: its texels are read twice instead.
  const int stepX = width > 1 ? 1 : 0;
  const int stepY = height > 1 ? 1 : 0;
  const auto row = [&](int y) { return pixels + static_cast<std::size_t>(y) * width * 4; };
  for (int y = 0; y < outHeight; ++y) {
    const std::uint8_t* top = row(y * 2);
    const std::uint8_t* bottom = row(y * 2 + stepY);
    std::uint8_t* target = out.data() + static_cast<std::size_t>(y) * outWidth * 4;
    for (int x = 0; x < outWidth; ++x) {
      const int left = x * 2 * 4;
      const int right = (x * 2 + stepX) * 4;
      for (int c = 0; c < 4; ++c) {
        const int sum = top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
        // Adding 2 rounds to the nearest: a sum of 11 gives 3, not 2, and the largest, 1020, still
        // gives 255.
        target[x * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
}

}  // namespace platform
