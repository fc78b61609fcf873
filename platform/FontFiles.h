#pragma once

#include <optional>
#include <string>

namespace platform {

// Where a font family's file is: found through fontconfig on the desktop, packaged with the page in a
// browser.
class FontFiles {
 public:
  // The file of an installed family, or nothing when only a stand-in for it is there.
  static std::optional<std::string> Find(const std::string& family);
};

}  // namespace platform
