#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Reads what can still be read of a flat JSON object that does not parse as a whole: a member whose
// value is damaged (a lone escape in one text, say) is left out and the others kept, so one bad field
// costs only that field. Reading stops where the object's own structure breaks.
class JsonSalvage {
 public:
  // The members that parse on their own; empty when the text does not even open an object.
  static std::optional<nlohmann::json> Members(std::string_view text);
};

}  // namespace engine
