/*
 * Checks nesting and member names in a callback while the parser runs, because the finished value
 * no longer shows a repeated name. The first problem found is what the caller is told, even when
 * the text also fails to parse.
 */
#include "engine/prefs/StrictJson.h"

#include <set>
#include <vector>

namespace engine {

std::optional<nlohmann::json> StrictJson::Parse(std::string_view text, std::string& damage) {
  // The member names met so far in each object still open.
  std::vector<std::set<std::string>> openObjects;
  std::string problem;
  const nlohmann::json::parser_callback_t watch = [&](int depth, nlohmann::json::parse_event_t event,
                                                      nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // Returning false only discards values and the events go on, so this keeps the first problem
    // from being overwritten.
    if (!problem.empty()) return false;
    if (depth > kMaxDepth) {
      problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    if (event == Event::object_start) openObjects.emplace_back();
    if (event == Event::object_end && !openObjects.empty()) openObjects.pop_back();
    // The insert fails only within one object: {"a":1,"a":2} is damage, {"a":{"a":1}} is not.
    if (event == Event::key && !openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second) {
      problem = "the member \"" + parsed.get<std::string>() + "\" appears twice";
    }
    return true;
  };
  nlohmann::json parsed = nlohmann::json::parse(text, watch, false);
  if (parsed.is_discarded()) {
    damage = problem.empty() ? "not JSON" : problem;
    return std::nullopt;
  }
  if (!problem.empty()) {
    damage = problem;
    return std::nullopt;
  }
  return parsed;
}

}  // namespace engine
