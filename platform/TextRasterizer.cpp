/*
 * Turns a text request into a two-channel picture of glyph coverage and blurred shadow. The text
 * is broken into lines with the font's own measurements, the lines are drawn one by one by SDL_ttf
 * into a float coverage buffer, and the shadow is made from a shifted, blurred copy of it. Both
 * are worked on top row first and flipped only when packed into bytes at the end.
 */
#include "platform/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/LineBreaker.h"

namespace platform {

namespace {

using engine::TextAlignment;

// Gives the number of halves of the free width that go left of a line: 0, 1 or 2.
int HorizontalSlot(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
      return 0;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom:
      return 1;
    default:
      return 2;
  }
}

// Two passes of a box blur approximate a gaussian; enough for a shadow.
void BoxBlur(std::vector<float>& image, int width, int height, int radius) {
  if (radius <= 0) return;
  std::vector<float> temp(image.size());
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < height; ++y) {
      float sum = 0;
      // The window starts centred on pixel 0, with the edge pixel repeated for places outside the
      // image.
      for (int x = -radius; x <= radius; ++x) sum += image[y * width + std::clamp(x, 0, width - 1)];
      for (int x = 0; x < width; ++x) {
        temp[y * width + x] = sum * scale;
        // Slides the window one pixel by adding the one that enters and dropping the one that
        // leaves, so the cost does not grow with the radius.
        sum += image[y * width + std::min(x + radius + 1, width - 1)] - image[y * width + std::max(x - radius, 0)];
      }
    }
    // The vertical half reads temp and writes back to image, so each pass ends with its result in
    // image.
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int y = -radius; y <= radius; ++y) sum += temp[std::clamp(y, 0, height - 1) * width + x];
      for (int y = 0; y < height; ++y) {
        image[y * width + x] = sum * scale;
        sum += temp[std::min(y + radius + 1, height - 1) * width + x] - temp[std::max(y - radius, 0) * width + x];
      }
    }
  }
}

}  // namespace

TextBitmap TextRasterizer::Rasterize(const TextRequest& request) {
  TextBitmap bitmap;
  if (request.text.empty()) return bitmap;
  TTF_Font* font = fonts_.Face(request.font, request.pixelSize);
  if (!font) return bitmap;

  auto measure = [font](const std::string& line) {
    int w = 0, h = 0;
    // An unmeasurable line counts as 0 wide, as an empty one does.
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
  };
  const std::vector<std::string> lines = LineBreaker::Break(request.text, request.wrapWidth, measure);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, measure(line));
  const int fontHeight = TTF_FontHeight(font);
  const int advance = std::max(1, static_cast<int>(std::lround(request.pixelSize * request.lineSpacing)));
  const int blockHeight = fontHeight + advance * (static_cast<int>(lines.size()) - 1);
  const int shadowOffset = std::max(1, request.pixelSize / 16);
  const int blurRadius = std::max(1, request.pixelSize / 14);
  // Each of the two blur passes spreads by one radius. At 32 pixels the offset is 2 and the radius
  // 2, so the padding is 6.
  const int pad = shadowOffset + blurRadius * 2;
  // Wrapped texts are aligned within the whole wrap width so that the lines keep their alignment.
  const int inner = request.wrapWidth > 0 ? std::max(widest, request.wrapWidth) : widest;
  bitmap.padding = pad;
  bitmap.width = inner + 2 * pad;
  bitmap.height = blockHeight + 2 * pad;
  bitmap.lineCount = static_cast<int>(lines.size());
  // The sizes are filled in but the pixels stay empty; UiRenderer::TextTexture then makes no
  // texture.
  if (widest == 0) return bitmap;

  // Coverage, rows top to bottom while drawing.
  std::vector<float> coverage(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0.0f);
  const int slot = HorizontalSlot(request.alignment);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) continue;
    // A fixed format puts alpha in the top byte, where the shift by 24 below finds it.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!surface) continue;
    // With 100 pixels to spare, the line moves 0, 50 or 100 pixels right of the padding.
    const int left = pad + (inner - surface->w) * slot / 2;
    const int top = pad + advance * static_cast<int>(i);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const int by = top + y;
      if (by < 0 || by >= bitmap.height) continue;
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        const int bx = left + x;
        if (bx < 0 || bx >= bitmap.width) continue;
        float& cell = coverage[static_cast<std::size_t>(by) * bitmap.width + bx];
        // Taking the larger value keeps coverage within 1 where tightly spaced lines overlap.
        cell = std::max(cell, static_cast<float>(row[x] >> 24) / 255.0f);
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }

  std::vector<float> shadow(coverage.size(), 0.0f);
  for (int y = 0; y + shadowOffset < bitmap.height; ++y) {
    for (int x = 0; x + shadowOffset < bitmap.width; ++x) {
      shadow[(y + shadowOffset) * bitmap.width + x + shadowOffset] = coverage[y * bitmap.width + x];
    }
  }
  BoxBlur(shadow, bitmap.width, bitmap.height, blurRadius);

  bitmap.coverageAndShadow.resize(coverage.size() * 2);
  for (int y = 0; y < bitmap.height; ++y) {
    // GL expects the bottom row first.
    const int flipped = bitmap.height - 1 - y;
    for (int x = 0; x < bitmap.width; ++x) {
      const std::size_t from = static_cast<std::size_t>(y) * bitmap.width + x;
      const std::size_t to = (static_cast<std::size_t>(flipped) * bitmap.width + x) * 2;
      bitmap.coverageAndShadow[to] = static_cast<std::uint8_t>(std::lround(coverage[from] * 255.0f));
      // Blurring thins the shadow, so it is strengthened and capped: 0.5 becomes 0.7, and 0.8
      // would be 1.12 but stays at 1.
      bitmap.coverageAndShadow[to + 1] =
          static_cast<std::uint8_t>(std::lround(std::min(1.0f, shadow[from] * 1.4f) * 255.0f));
    }
  }
  return bitmap;
}

}  // namespace platform
