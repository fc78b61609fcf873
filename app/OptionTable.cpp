/*
 * Holds the rows for the command-line options and finds a row by its spelling. UsageText prints
 * the rows in the order they stand here, so moving a row moves its help line. ParseCommandLine
 * asks FindOption for the row, then uses the row's name as the key into its own handler maps, so a
 * new option needs a row here and a handler there; with only one of them it is reported as
 * unknown.
 */
#include "app/OptionTable.h"

#include <cstring>
#include <string>

#include "engine/render/QualitySettings.h"

namespace {

// The rows hold bare pointers, so the joined names live in a static string that outlasts the call.
const char* QualityArgument() {
  static const std::string names = engine::QualitySettings::ChoiceNames("|", "|");
  return names.c_str();
}

// QualityArgument() runs when the program starts, so the table is filled then; another file's
// static initialiser must not read it.
const OptionDoc kOptions[] = {
    {"--headless", "", "no window and no sound; frames of 1/60 s as fast as the machine allows"},
    {"--seed", "N", "seed the random generator (a whole number from 0 to 4294967295)"},
    {"--save-dir", "DIR", "where prefs.json is kept (default: the per-user data folder)"},
    {"--scene", "NAME", "start in Title, NightStart, Game or Ending (default Title)"},
    {"--frames", "N", "stop after N frames"},
    {"--seconds", "S", "stop after S seconds of game time"},
    {"--autoplay", "", "a bot plays, through the same on-screen controls as a person"},
    {"--bot-skill", "novice|player|expert", "how well the --autoplay bot plays (default player)"},
    {"--script", "FILE", "play timed input from a script file"},
    {"--record", "FILE", "write this run's input to FILE"},
    {"--replay", "FILE", "play back input written by --record"},
    {"--dump-state", "FILE", "write a JSON summary of the state when the run stops"},
    {"--events", "FILE", "write the game's events as they happen, one JSON line each"},
    {"--screenshot", "FILE", "write the last frame as PNG when the run stops"},
    {"--controls", "touch|pc", "on-screen touch controls, or mouse and keyboard"},
    {"--quality", QualityArgument(), "graphics quality for this run, as the options page names it"},
    {"--export-save", "FILE", "copy the save (progress and settings) to FILE and exit"},
    {"--import-save", "FILE", "check FILE and make it the save, keeping the old one as the backup, and exit"},
    {"--fullscreen", "", "start in full screen (F11 toggles)"},
    {"--windowed", "", "start in a window"},
    {"--help", "", "print this list and exit", "-h"},
    {"--version", "", "print the version and exit"},
};

}  // namespace

std::span<const OptionDoc> OptionTable() { return kOptions; }

const OptionDoc* FindOption(const char* name) {
  for (const OptionDoc& option : kOptions) {
    // A row without a short name holds "", so without this test an empty argument would match
    // --headless, the first such row.
    if (std::strcmp(option.name, name) == 0 || (*option.shortName && std::strcmp(option.shortName, name) == 0)) {
      return &option;
    }
  }
  return nullptr;
}
