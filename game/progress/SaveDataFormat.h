#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/progress/TemporarySaveData.h"

namespace game {

// The stored text of TemporarySaveData: compact JSON, members in the record's order.
class SaveDataFormat {
 public:
  static constexpr std::array<const char*, 13> kKeys{
      "nightIndex", "contrast",      "sensi",      "graphicSetting", "remainContinue", "transparency", "showFPS",
      "UIfade",     "metStrangeGuy", "metTrapper", "metHanged",      "cleared",        "S3_maxScore"};

  struct ReadResult {
    // False when the text is not a JSON object at all; the record then holds the fallback unchanged.
    bool isObject = false;
    // The text does not parse as a whole and its readable members were picked out one by one.
    bool salvaged = false;
    TemporarySaveData record;
    // Members that were missing or of the wrong type and took the fallback's value.
    std::vector<std::string> defaulted;
    // Members whose value lay outside its range and was pulled to the nearest end.
    std::vector<std::string> clamped;
  };

  static std::string Write(const TemporarySaveData& record);
  // Why the text is no whole record, empty when it is one: it must parse whole (each member once, no
  // deep nesting) as an object holding every member with its type. Values out of range still count,
  // as Read pulls them in.
  static std::string Check(const std::string& text);
  // Reads what it can; every member it cannot read keeps the fallback's value. Extra members are ignored.
  // A damaged member (a lone escape in one text, say) costs only that member.
  static ReadResult Read(const std::string& text, const TemporarySaveData& fallback);
};

}  // namespace game
