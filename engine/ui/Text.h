#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FontFace { Gothic, Mincho };

// The nine alignments as they sit on the rectangle.
// clang-format off
enum class TextAlignment {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};
// clang-format on

// A UTF-8 text laid out in its rectangle: wrapped at the rectangle's width, aligned within it.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string initial, float size = 32, TextAlignment align = TextAlignment::Center)
      : text(std::move(initial)), fontSize(size), alignment(align) {
    raycastTarget = false;
  }

  std::string text;
  FontFace font = FontFace::Gothic;
  float fontSize = 32;  // canvas units
  TextAlignment alignment = TextAlignment::Center;
  float lineSpacing = 1.2f;
  bool wrap = true;
  bool shadow = true;  // a soft dark shadow keeps light text legible over the scene
};

}  // namespace engine
