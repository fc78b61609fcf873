#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace platform {

class FontLibrary;

// What decides a text's pixels; two texts with the same request share one picture.
struct TextRequest {
  std::string text;
  engine::FontFace font = engine::FontFace::Gothic;
  int pixelSize = 32;
  int wrapWidth = 0;  // pixels; 0 = no wrapping
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  float lineSpacing = 1.2f;

  bool operator==(const TextRequest&) const = default;
};

// A text laid out and drawn once: two bytes a pixel, the glyphs' coverage and a soft shadow offset
// down and right. Rows run bottom to top like GL's; padding leaves room for the shadow.
struct TextBitmap {
  int width = 0;
  int height = 0;
  int padding = 0;
  std::vector<std::uint8_t> coverageAndShadow;
  int lineCount = 0;
};

class TextRasterizer {
 public:
  explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}
  // An empty bitmap when the text is empty or its font is missing.
  TextBitmap Rasterize(const TextRequest& request);

 private:
  FontLibrary& fonts_;
};

}  // namespace platform
