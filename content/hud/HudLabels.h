#pragma once

#include <string>
#include <string_view>

namespace content {

// The overlay's own captions, kept in the text asset "GameHud" in the form of Labels.
class HudLabels {
 public:
  // The caption of key; an unknown key is logged and shows as the key itself.
  static std::string Get(std::string_view key);
};

}  // namespace content
