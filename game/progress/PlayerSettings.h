#pragma once

#include <string>

namespace game {

// The settings the saved record has no member for. They are kept as a record of their own beside it,
// so that the saved record's text stays exactly as it is.
struct PlayerSettings {
  static constexpr float kDefaultFieldOfView = 60;  // the player's camera as the game was made
  static constexpr float kMinFieldOfView = 60;
  static constexpr float kMaxFieldOfView = 90;

  // The graphics quality level the player picked (0 to 5), or -1 while the machine's own choice holds.
  int quality = -1;
  bool captions = false;                    // short captions for the sounds that matter, with the side they come from
  bool handToggle = false;                  // a tap starts working a chore, another tap (or looking away) stops
  bool leftHanded = false;                  // the HUD mirrored: the stick on the right
  bool invertLook = false;                  // dragging up looks down
  float fieldOfView = kDefaultFieldOfView;  // vertical, degrees
  int frameCap = 60;                        // 30 or 60 frames a second
  bool softScares = false;                  // the scare picture dimmer and shorter, its sound quieter, no rumble
  bool brightnessChecked = false;           // the first start's brightness check was done or skipped

  // Compact JSON, one member per field.
  static std::string Write(const PlayerSettings& settings);
  // Reads what it can; a missing, mistyped or out-of-range member keeps its default.
  static PlayerSettings Read(const std::string& text);
};

}  // namespace game
