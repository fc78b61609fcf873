#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The smaller pictures of an RGBA8 image, each half the one before (odd sizes rounded down, never below
// one pixel), every pixel the mean of the two by two it covers. Made on the processor: software GL
// makes them by drawing, and compiling its drawing code for that was a tenth of a second of the first
// game frame.
class MipChain {
 public:
  // Halves a width x height picture into out, which is resized to outWidth x outHeight.
  static void Halve(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out, int& outWidth,
                    int& outHeight);
};

}  // namespace platform
