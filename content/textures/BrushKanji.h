#pragma once

#include <string_view>
#include <vector>

#include "content/textures/Painter.h"

namespace content {

// A few kanji written with a brush, stroke by stroke in stroke order, for the paper charms: content may not
// lean on the platform's fonts, and real brush writing is what a charm looks like.
class BrushKanji {
 public:
  // The characters it knows: 封 禁 呪 凶 死 大 止 王 鬼 (鬼 in a simplified hand).
  static bool Knows(std::string_view glyph);
  static std::vector<std::string_view> Glyphs();
  // Writes the glyph in the square of `size` pixels whose top left corner is `topLeft`. The brush's width is
  // scaled by the size; its colour and seed are used as given. An unknown glyph writes nothing.
  static void Write(Painter& painter, std::string_view glyph, engine::Vec2 topLeft, float size, const Brush& ink);
  // A column of small hurried strokes that reads as fine print beneath the big characters.
  static void Scribble(Painter& painter, engine::Vec2 top, float height, float size, const Brush& ink);
};

}  // namespace content
