#pragma once

#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and a few colour names; false leaves result alone.
bool TryParseHtmlString(std::string_view text, Color& result);

}  // namespace engine
