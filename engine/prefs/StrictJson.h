#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses a text that must be one whole JSON value as the game wrote it: a member named twice (which a
// plain parser settles silently by keeping the last) or nesting deeper than any record goes counts as
// damage, as does anything that does not parse.
class StrictJson {
 public:
  static constexpr int kMaxDepth = 32;

  // Empty with the damage named otherwise.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& damage);
};

}  // namespace engine
