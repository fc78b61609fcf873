/*
 * Reads a colour from text in one of two ways. Without a leading '#' the whole text is looked up
 * in a small table of names, ignoring case; with it, the rest is read as one or two hex digits per
 * channel. Both ways write result only after the whole text is accepted, so a caller may preset a
 * fallback colour.
 */
#include "engine/core/Color.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII text,
  // hence the cast.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr std::array<NamedColor, 9> kNamed{{{"red", {1, 0, 0, 1}},
                                            {"green", {0, 1, 0, 1}},
                                            {"blue", {0, 0, 1, 1}},
                                            {"white", {1, 1, 1, 1}},
                                            {"black", {0, 0, 0, 1}},
                                            {"yellow", {1, 0.92f, 0.016f, 1}},
                                            {"cyan", {0, 1, 1, 1}},
                                            {"magenta", {1, 0, 1, 1}},
                                            {"gray", {0.5f, 0.5f, 0.5f, 1}}}};
}  // namespace

bool TryParseHtmlString(std::string_view text, Color& result) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& named : kNamed) {
      if (named.name == lower) {
        result = named.color;
        return true;
      }
    }
    return false;
  }
  const std::string_view digits = text.substr(1);
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
  const bool shortForm = digits.size() <= 4;
  const std::size_t channels = shortForm ? digits.size() : digits.size() / 2;
  // Alpha starts at 1, so the forms with three channels come out opaque.
  std::array<float, 4> values{1, 1, 1, 1};
  for (std::size_t i = 0; i < channels; ++i) {
    int value;
    if (shortForm) {
      const int d = HexDigit(digits[i]);
      if (d < 0) return false;
      // Times 17 repeats the digit: 8 becomes 136 (0x88) and F becomes 255, so "#F80" equals
      // "#FF8800".
      value = d * 17;
    } else {
      const int hi = HexDigit(digits[2 * i]);
      const int lo = HexDigit(digits[2 * i + 1]);
      // Both digits are checked before they are combined: "1g" would otherwise give 16 - 1 = 15,
      // which looks valid.
      if (hi < 0 || lo < 0) return false;
      value = hi * 16 + lo;
    }
    values[i] = static_cast<float>(value) / 255.0f;
  }
  result = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace engine
