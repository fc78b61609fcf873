#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Splits a UTF-8 text into lines no wider than a width. Japanese may break between any two
// characters except before closing punctuation and small kana (they stay on the line they end);
// other scripts break at spaces, and a word longer than the line is cut by characters. A paragraph that
// would leave one or two characters alone on its last line is balanced over the same number of lines.
class LineBreaker {
 public:
  using Measure = std::function<int(const std::string&)>;

  // maxWidth <= 0 breaks only at newlines.
  static std::vector<std::string> Break(const std::string& text, int maxWidth, const Measure& measure);
};

}  // namespace platform
