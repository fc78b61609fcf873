#include "game/progress/PlayerSettings.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/JsonMember.h"

namespace game {

std::string PlayerSettings::Write(const PlayerSettings& settings) {
  nlohmann::ordered_json object;
  object["quality"] = settings.quality;
  return object.dump();
}

PlayerSettings PlayerSettings::Read(const std::string& text) {
  PlayerSettings settings;
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return settings;
  using engine::JsonMember;
  if (auto quality = JsonMember::Int32(object, "quality"); quality && *quality >= -1 && *quality <= 5) {
    settings.quality = *quality;
  }
  return settings;
}

}  // namespace game
