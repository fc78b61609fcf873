/*
 * Reads and writes single texels in a byte array of four channels per pixel. Blending reads the
 * old colour, mixes it in floating point and writes it back. None of the writers raises version,
 * so a caller follows a batch of edits with MarkChanged.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

Texture::Texture(std::string textureName, int w, int h, Color fill)
    : name(std::move(textureName)), width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) SetPixel(x, y, fill);
  }
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height || !HasPixels()) return;
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  pixels[at] = ToUnorm8(color.r);
  pixels[at + 1] = ToUnorm8(color.g);
  pixels[at + 2] = ToUnorm8(color.b);
  pixels[at + 3] = ToUnorm8(color.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (!HasPixels()) return Color::Clear();
  // Reads outside the picture take the nearest edge texel, whereas writes there are dropped.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f, pixels[at + 3] / 255.0f};
}

void Texture::BlendPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height || !HasPixels()) return;
  const Color under = GetPixel(x, y);
  const float a = color.a;
  // With both alphas 0.5, outA is 0.75 and the colour is two thirds top, one third bottom.
  const float outA = a + under.a * (1 - a);
  auto mix = [&](float top, float bottom) { return outA > 0 ? (top * a + bottom * under.a * (1 - a)) / outA : 0.0f; };
  SetPixel(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA});
}

}  // namespace engine
