#include "platform/LineBreaker.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace platform {

namespace {

// One code point starting at text[at]; returns its byte length (1 for bytes that are not valid UTF-8).
std::size_t CodePointAt(std::string_view text, std::size_t at, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (at + length > text.size()) length = 1;
  if (length == 1) {
    codePoint = lead;
    return 1;
  }
  codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return length;
}

bool IsWide(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) ||                                // CJK punctuation, hiragana, katakana
         (c >= 0x3400 && c <= 0x9FFF) ||                                // CJK ideographs
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);  // full-width forms
}

// Characters that must not begin a line (closing brackets, stops, small kana, the long vowel mark).
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー」』）】〕〉》〙〗～…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ’”)]},.!?:;%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line (opening brackets and quotes).
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kOpening = U"「『（【〔〈《〘〖“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Units that a line is built from: a word, a space, or one wide character, with any opening marks
// before it and closing marks after it.
std::vector<std::string> Units(std::string_view paragraph) {
  std::vector<std::string> units;
  std::string word;
  std::string opening;
  auto flushWord = [&] {
    if (!word.empty()) units.push_back(std::move(word));
    word.clear();
  };
  auto startUnit = [&](const std::string& piece) {
    units.push_back(opening + piece);
    opening.clear();
  };
  for (std::size_t at = 0; at < paragraph.size();) {
    char32_t c = 0;
    const std::size_t length = CodePointAt(paragraph, at, c);
    const std::string piece(paragraph.substr(at, length));
    at += length;
    if (NoLineStart(c) && (!word.empty() || !units.empty())) {
      if (!word.empty()) {
        word += piece;
      } else {
        units.back() += piece;
      }
      continue;
    }
    if (NoLineEnd(c)) {
      flushWord();
      opening += piece;
    } else if (IsSpace(c) && opening.empty()) {
      flushWord();
      units.push_back(piece);
    } else if (IsWide(c) || IsSpace(c)) {
      flushWord();
      startUnit(piece);
    } else {
      if (word.empty()) std::swap(word, opening);
      word += piece;
    }
  }
  flushWord();
  if (!opening.empty()) units.push_back(opening);
  return units;
}

bool IsSpaceUnit(const std::string& unit) {
  char32_t c = 0;
  return !unit.empty() && CodePointAt(unit, 0, c) == unit.size() && IsSpace(c);
}

std::vector<std::string> BreakParagraph(std::string_view paragraph, int maxWidth, const LineBreaker::Measure& measure) {
  std::vector<std::string> lines;
  std::string line;
  auto push = [&] {
    // Spaces at the end of a broken line take no room.
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  };
  for (const std::string& unit : Units(paragraph)) {
    if (measure(line + unit) <= maxWidth) {
      line += unit;
      continue;
    }
    if (IsSpaceUnit(unit)) {
      push();
      continue;
    }
    if (!line.empty()) push();
    if (measure(unit) <= maxWidth) {
      line = unit;
      continue;
    }
    // A single unit wider than the line: cut it between characters.
    for (std::size_t at = 0; at < unit.size();) {
      char32_t c = 0;
      const std::size_t length = CodePointAt(unit, at, c);
      const std::string piece = unit.substr(at, length);
      at += length;
      if (!line.empty() && measure(line + piece) > maxWidth) push();
      line += piece;
    }
  }
  push();
  return lines;
}

// A last line that holds no more than two characters besides its closing punctuation, such as "ん。".
bool IsShortLastLine(const std::string& line) {
  int characters = 0;
  for (std::size_t at = 0; at < line.size();) {
    char32_t c = 0;
    at += CodePointAt(line, at, c);
    if (!NoLineStart(c) && !IsSpace(c)) ++characters;
  }
  return characters <= 2;
}

// Broken greedily, a paragraph can leave a word or two alone on its last line; then the narrowest
// width that keeps the same number of lines spreads the text evenly over them.
std::vector<std::string> BalancedParagraph(std::string_view paragraph, int maxWidth,
                                           const LineBreaker::Measure& measure) {
  std::vector<std::string> lines = BreakParagraph(paragraph, maxWidth, measure);
  if (lines.size() < 2 || !IsShortLastLine(lines.back())) return lines;
  // Never narrower than the widest unit, which would have to be cut.
  int low = 1, high = maxWidth;
  for (const std::string& unit : Units(paragraph)) low = std::max(low, std::min(measure(unit), maxWidth));
  while (low < high) {
    const int width = low + (high - low) / 2;
    if (BreakParagraph(paragraph, width, measure).size() <= lines.size()) {
      high = width;
    } else {
      low = width + 1;
    }
  }
  std::vector<std::string> balanced = BreakParagraph(paragraph, high, measure);
  return balanced.size() == lines.size() ? balanced : lines;
}

}  // namespace

std::vector<std::string> LineBreaker::Break(const std::string& text, int maxWidth, const Measure& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (maxWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      for (std::string& line : BalancedParagraph(paragraph, maxWidth, measure)) lines.push_back(std::move(line));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace platform
