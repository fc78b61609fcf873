/*
 * Looks a member up and converts it only when its stored JSON type fits the request, so a bad
 * record yields empty optionals rather than exceptions. Numbers out of range are pulled to the
 * nearest limit instead of being refused. ShortestDouble works the other way, preparing a float
 * for writing.
 */
#include "engine/prefs/JsonMember.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

const nlohmann::json* Find(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::int32_t> JsonMember::Int32(const nlohmann::json& object, const std::string& key) {
  const nlohmann::json* member = Find(object, key);
  if (!member) return std::nullopt;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::lowest();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // Unsigned goes first because is_number_integer is also true for it, and a value past the int64
  // range would turn negative there and clamp to the lowest. Here 3000000000 becomes 2147483647.
  if (member->is_number_unsigned()) {
    const auto value = member->get<std::uint64_t>();
    return static_cast<std::int32_t>(std::min<std::uint64_t>(value, static_cast<std::uint64_t>(kHighest)));
  }
  if (member->is_number_integer()) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        member->get<std::int64_t>(), static_cast<std::int64_t>(kLowest), static_cast<std::int64_t>(kHighest)));
  }
  if (member->is_number_float()) {
    const double value = member->get<double>();
    if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
    // Clamping precedes the cast, since casting a double outside the int32 range is undefined:
    // 1e10 gives 2147483647, while 2.5 was already refused above.
    return static_cast<std::int32_t>(std::clamp(value, kLowest, kHighest));
  }
  return std::nullopt;
}

std::optional<float> JsonMember::Float(const nlohmann::json& object, const std::string& key) {
  const nlohmann::json* member = Find(object, key);
  if (!member || !member->is_number()) return std::nullopt;
  const double value = member->get<double>();
  // NaN would pass through the clamp unchanged; an infinity becomes the largest float of its sign.
  if (std::isnan(value)) return std::nullopt;
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

std::optional<bool> JsonMember::Bool(const nlohmann::json& object, const std::string& key) {
  const nlohmann::json* member = Find(object, key);
  if (!member || !member->is_boolean()) return std::nullopt;
  return member->get<bool>();
}

std::optional<std::string> JsonMember::String(const nlohmann::json& object, const std::string& key) {
  const nlohmann::json* member = Find(object, key);
  if (!member || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

double JsonMember::ShortestDouble(float value) {
  if (!std::isfinite(value)) return value;
  // The fewest significant digits that read back as the same float (nine always do). Not std::to_chars:
  // the browser build's standard library has none for floating point.
  char buffer[32];
  // For 0.3f one digit is enough: "0.3" reads back as the same float, so the double 0.3 is
  // returned.
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) return std::strtod(buffer, nullptr);
  }
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return std::strtod(buffer, nullptr);
}

}  // namespace engine
