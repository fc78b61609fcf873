#pragma once

#include <string>

namespace game {

// The settings the saved record has no member for. They are kept as a record of their own beside it,
// so that the saved record's text stays exactly as it is.
struct PlayerSettings {
  // The graphics quality level the player picked (0 to 5), or -1 while the machine's own choice holds.
  int quality = -1;

  // Compact JSON, one member per field.
  static std::string Write(const PlayerSettings& settings);
  // Reads what it can; a missing, mistyped or out-of-range member keeps its default.
  static PlayerSettings Read(const std::string& text);
};

}  // namespace game
