/*
 * Converts the settings to compact JSON and back. Reading starts from the defaults and overwrites
 * a field only when its member has the right type and an accepted value, so one bad member doesn't
 * cost the others.
 */
#include "game/progress/PlayerSettings.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/JsonMember.h"

namespace game {

std::string PlayerSettings::Write(const PlayerSettings& settings) {
  nlohmann::ordered_json object;
  object["quality"] = settings.quality;
  object["captions"] = settings.captions;
  object["handToggle"] = settings.handToggle;
  object["leftHanded"] = settings.leftHanded;
  object["invertLook"] = settings.invertLook;
  object["fieldOfView"] = engine::JsonMember::ShortestDouble(settings.fieldOfView);
  object["frameCap"] = settings.frameCap;
  object["softScares"] = settings.softScares;
  object["brightnessChecked"] = settings.brightnessChecked;
  return object.dump();
}

PlayerSettings PlayerSettings::Read(const std::string& text) {
  PlayerSettings settings;
  // With exceptions turned off, malformed text yields a discarded value, and the caller gets plain
  // defaults.
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return settings;
  using engine::JsonMember;
  // An out-of-range value is ignored, not pulled to the nearest end: 6 leaves quality at -1, and a
  // field of view of 95 below leaves 60, not 90.
  if (auto quality = JsonMember::Int32(object, "quality"); quality && *quality >= -1 && *quality <= 5) {
    settings.quality = *quality;
  }
  // The pairs point into the local settings object, so assigning through field fills the result
  // directly.
  for (const auto& [key, field] : {std::pair{"captions", &settings.captions},
                                   {"handToggle", &settings.handToggle},
                                   {"leftHanded", &settings.leftHanded},
                                   {"invertLook", &settings.invertLook},
                                   {"softScares", &settings.softScares},
                                   {"brightnessChecked", &settings.brightnessChecked}}) {
    if (auto value = JsonMember::Bool(object, key)) *field = *value;
  }
  if (auto fov = JsonMember::Float(object, "fieldOfView"); fov && *fov >= kMinFieldOfView && *fov <= kMaxFieldOfView) {
    settings.fieldOfView = *fov;
  }
  if (auto cap = JsonMember::Int32(object, "frameCap"); cap && (*cap == 30 || *cap == 60)) settings.frameCap = *cap;
  return settings;
}

}  // namespace game
