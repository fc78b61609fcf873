/*
 * Puts the static progress fields back to their initial values and points the store at this
 * object's own preferences, so tests sharing a process don't see each other's progress.
 */
#include "tests/support/FreshProgress.h"

#include "game/progress/CrossScenesInformation.h"

namespace testsupport {

FreshProgress::FreshProgress() {
  using Store = game::CrossScenesInformation;
  Store::nightIndex = 0;
  Store::contrast = 1;
  Store::sensi = 10;
  Store::graphicSetting = "Ultra";
  Store::metStrangeGuy = false;
  Store::metTrapper = false;
  Store::remainContinue = 2;
  Store::UItransparency = 1;
  Store::showFPS = false;
  Store::UIfade = false;
  Store::metHanged = false;
  Store::cleared = false;
  Store::isS3Game = false;
  Store::S3_maxScore = 0;
  Store::settings = {};
  Store::UsePreferences(preferences_);
}

// This body runs before preferences_ is destroyed, so the store is switched away while its target
// still exists.
FreshProgress::~FreshProgress() { game::CrossScenesInformation::UseMemoryPreferences(); }

std::string FreshProgress::SavedText() const { return preferences_.GetString(game::CrossScenesInformation::saveName); }

}  // namespace testsupport
