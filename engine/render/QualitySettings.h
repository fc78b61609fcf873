#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/runtime/RuntimeService.h"

namespace engine {

// One graphics quality level: its name, the name the options page and the command line offer it by
// (none where they do not offer it; the page's label for it is "option.quality.<choice>"), and what it
// costs the renderer.
struct QualityLevel {
  const char* name;
  const char* choice;
  // The fraction of the window's width and height rendered (at most; the renderer goes lower when the
  // frame runs over).
  float renderScale;
  // The side of the torch's shadow map in texels; 0 for no shadows.
  int shadowMapSize;
  // Smoothed edges.
  bool antialiasing;
  // The beam's detail.
  bool softLight;
};

// The graphics quality level (0 lowest to 5 highest) and the target frame rate; the renderer reads them.
class QualitySettings : public RuntimeService {
 public:
  static constexpr int kLevelCount = 6;
  static constexpr std::array<QualityLevel, kLevelCount> kLevels{{
      {"Very Low", "low", 0.5f, 0, false, false},
      {"Low", nullptr, 0.625f, 0, false, false},
      {"Medium", "medium", 0.75f, 0, false, true},
      {"High", "high", 0.875f, 512, true, true},
      {"Very High", nullptr, 1.0f, 1024, true, true},
      {"Ultra", "ultra", 1.0f, 1024, true, true},
  }};

  // The offered levels as the options page lists them, highest first: the level of an entry (-1 for
  // none), and the entry that shows a level (its own, or the nearest below it).
  // Inline, so that the manual page's maker, which links nothing of the engine, lists them too.
  static constexpr int ChoiceCount() {
    int count = 0;
    for (const QualityLevel& level : kLevels) count += level.choice ? 1 : 0;
    return count;
  }
  static constexpr int ChoiceLevel(int choiceIndex) {
    int index = 0;
    for (int level = kLevelCount - 1; level >= 0; --level) {
      if (kLevels[static_cast<std::size_t>(level)].choice && index++ == choiceIndex) return level;
    }
    return -1;
  }
  static constexpr int ChoiceIndex(int level) {
    for (int index = 0; index < ChoiceCount(); ++index) {
      if (ChoiceLevel(index) <= level) return index;
    }
    return ChoiceCount() - 1;
  }
  // The offered names, lowest first, joined: ("|", "|") gives "low|medium|high|ultra".
  static std::string ChoiceNames(std::string_view separator, std::string_view lastSeparator) {
    std::string names;
    for (int index = ChoiceCount() - 1; index >= 0; --index) {
      if (!names.empty()) names += index == 0 ? lastSeparator : separator;
      names += kLevels[static_cast<std::size_t>(ChoiceLevel(index))].choice;
    }
    return names;
  }

  int Level() const { return level_; }
  const QualityLevel& Current() const { return kLevels[static_cast<std::size_t>(level_)]; }
  // applyExpensiveChanges: the renderer rebuilds its targets at once instead of at the next resize.
  void SetLevel(int level, bool applyExpensiveChanges = true);
  bool TakeExpensiveChange();
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  float RenderScale() const { return Current().renderScale; }
  bool Antialiasing() const { return Current().antialiasing; }
  bool SoftLight() const { return Current().softLight; }
  int ShadowMapSize() const { return Current().shadowMapSize; }

 private:
  int level_ = kLevelCount - 1;
  int targetFrameRate_ = 60;
  bool expensivePending_ = false;
};

}  // namespace engine
