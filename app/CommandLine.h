#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a tester asked for on the command line.
struct CommandLine {
  bool headless = false;
  std::optional<std::uint32_t> seed;
  std::string saveDir;
  std::string scene = "Title";
  std::optional<long> frames;
  std::optional<double> seconds;
  bool autoplay = false;
  std::string botSkill = "player";  // checked to name a skill
  std::string screenshot;
  std::string controls;             // "touch", "pc" or empty for the platform's default
  std::optional<int> qualityLevel;  // from --quality; else the player's choice or the platform's default
  std::optional<bool> fullscreen;
  std::string script;
  std::string record;
  std::string replay;
  std::string dumpState;
  std::string events;
  std::string exportSave;
  std::string importSave;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// The per-user data folder: $XDG_DATA_HOME/yoake (an absolute one), else ~/.local/share/yoake, else ./save;
// in a browser, the page's folder in IndexedDB.
std::string DefaultSaveDir();
// The per-user cache folder: $XDG_CACHE_HOME/yoake (an absolute one), else ~/.cache/yoake; empty without a
// home, when nothing is cached on disk.
std::string DefaultCacheDir();
