#pragma once

#include <map>
#include <string>
#include <string_view>

namespace content {

// The short texts of buttons and captions, kept in the text asset "Labels": one "key=value" a line,
// lines starting with # are notes, and "\n" in a value breaks the line.
class Labels {
 public:
  // The label of key; an unknown key is logged and shows as the key itself, so the gap is visible.
  static std::string Get(std::string_view key);
  static std::map<std::string, std::string, std::less<>> Parse(std::string_view text);
};

}  // namespace content
