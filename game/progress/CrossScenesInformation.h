#pragma once

#include <cstdint>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "game/progress/PlayerSettings.h"
#include "game/progress/TemporarySaveData.h"

namespace game {

// Everything that outlives a scene: progress through the nights, checkpoints, the challenge score and
// the settings. One copy for the whole run; never instantiated.
class CrossScenesInformation {
 public:
  CrossScenesInformation() = delete;

  static inline std::string saveName = "savedata";
  static inline std::int32_t nightIndex = 0;
  static inline float contrast = 1;
  static inline float sensi = 10;
  static inline std::string graphicSetting = "Ultra";
  static inline bool metStrangeGuy = false;
  static inline bool metTrapper = false;
  static inline std::int32_t remainContinue = 2;
  static inline float UItransparency = 1;
  static inline bool showFPS = false;
  static inline bool UIfade = false;
  static inline bool metHanged = false;
  static inline bool cleared = false;
  // Memory only: never saved, and loading leaves it alone.
  static inline bool isS3Game = false;
  static inline std::int32_t S3_maxScore = 0;
  // Kept under a key of their own, never in the saved record.
  static inline std::string settingsName = "settings";
  static inline PlayerSettings settings;

  // Writes the saved part as one record under saveName and flushes the preference store.
  static void Save();
  // Replaces the 13 saved fields from the stored record and returns the stored text.
  static std::string Load();
  // Writes the settings under settingsName and flushes the preference store.
  static void SaveSettings();
  // Replaces the settings from the store; defaults when none are kept.
  static void LoadSettings();
  // What a launch reads before its first scene, whichever scene that is: the saved record when one
  // exists (the title writes a first one) and the settings.
  static void LoadAtLaunch();
  // Every saved field to its first-run default, then Save.
  static void InitGame();
  // Progress only back to the start of a play-through, then Save.
  static void InitProcess();

  // The app's preference store, set once at start-up; until then (and in tests) an in-memory one is used.
  static void UsePreferences(engine::PreferenceStore& preferences);
  static void UseMemoryPreferences();
  static engine::PreferenceStore& Preferences();

  // Why the preference store's values cannot be played on (no whole saved record), empty when they can:
  // the store's check, so that a damaged record sends it to its backup.
  static std::string CheckPreferences(const engine::PreferenceStore::Values& values);

  // The record a first start writes.
  static TemporarySaveData FirstRunDefaults();

 private:
  static TemporarySaveData ToRecord();
  static void Apply(const TemporarySaveData& record);
  // Keeps the text under a key of its own and returns that key.
  static std::string KeepDamagedText(const std::string& text);

  static inline engine::PreferenceStore* preferences_ = nullptr;
};

}  // namespace game
