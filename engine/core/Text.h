#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits at every occurrence of the separator; empty pieces are kept, so "a＠＠b" gives three pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// The pieces with the separator between them: the reverse of Split.
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
// ECMAScript regular-expression replacement of every match; "$1" names a group.
std::string RegexReplace(const std::string& input, const std::string& pattern, const std::string& replacement);
// The pattern with its first "{}" replaced by the value: FillIn("Day {}", "3") == "Day 3".
std::string FillIn(std::string_view pattern, std::string_view value);
// The number with a fixed count of decimals, e.g. FormatFixed(1.25f, 1) == "1.3" (round half away from zero).
std::string FormatFixed(double value, int decimals);
// Reads a whole regular file (at most 256 MiB) as bytes; empty on failure with ok set false.
std::string ReadFile(const std::string& path, bool* ok = nullptr);

}  // namespace engine
