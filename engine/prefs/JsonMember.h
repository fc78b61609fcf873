#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Typed reads of one member of a JSON object, for records read from damaged or hand-edited text:
// each is empty when the member is missing or holds another type.
class JsonMember {
 public:
  // A whole number (a whole float such as 2.0 too), clamped into the 32-bit range.
  static std::optional<std::int32_t> Int32(const nlohmann::json& object, const std::string& key);
  // Any number, clamped into the float range.
  static std::optional<float> Float(const nlohmann::json& object, const std::string& key);
  static std::optional<bool> Bool(const nlohmann::json& object, const std::string& key);
  static std::optional<std::string> String(const nlohmann::json& object, const std::string& key);

  // The double whose shortest text reads back as this float, so that 0.3f is written 0.3, not 0.30000001192092896.
  static double ShortestDouble(float value);
};

}  // namespace engine
