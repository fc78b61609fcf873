/*
 * Stateless helpers that join, split, substitute and format strings, and read a file whole under a
 * size cap.
 */
#include "engine/core/Text.h"

#include <cmath>
#include <cstdio>
#include <regex>

#include "engine/files/RegularFile.h"

namespace engine {

namespace {

// Far above any file the game reads whole, and far below what would exhaust memory.
constexpr std::size_t kReadFileLimit = 256 * RegularFile::kMiB;

}  // namespace

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) joined += separator;
    joined += pieces[i];
  }
  return joined;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at start every time, and the loop below would never end.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // What follows the last separator is a piece even when empty, so empty text gives one empty
      // piece.
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::string RegexReplace(const std::string& input, const std::string& pattern, const std::string& replacement) {
  return std::regex_replace(input, std::regex(pattern), replacement);
}

std::string FillIn(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  // Without a "{}" the pattern comes back unchanged.
  if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

std::string FormatFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounded before printing because printf may turn an exact tie such as 1.25 into 1.2; here 12.5
  // rounds to 13, giving 1.3.
  const double rounded = std::round(value * scale) / scale;
  char buffer[64];
  // Negative zero also equals 0, so -0.04 at one decimal prints "0.0", not "-0.0".
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
  return buffer;
}

std::string ReadFile(const std::string& path, bool* ok) {
  RegularFile::ReadResult read = RegularFile::Read(path, kReadFileLimit);
  if (ok) *ok = read.Ok();
  return std::move(read.contents);
}

}  // namespace engine
