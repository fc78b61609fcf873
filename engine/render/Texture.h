#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// An RGBA8 image made in code. The renderer uploads it once and again whenever version changes.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row 0 is the bottom row
  bool repeat = true;                // wrap, or clamp to the edge
  bool filter = true;                // linear, or nearest
  std::uint64_t version = 1;

  Texture() = default;
  Texture(std::string textureName, int w, int h, Color fill = Color::White());
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  // Alpha-blends color over the pixel.
  void BlendPixel(int x, int y, Color color);
  void MarkChanged() { ++version; }
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
