/*
 * Carries out one save transfer without starting the game. RunSaveFileCommand locks the folder,
 * opens the store and hands it to CrossScenesInformation, in that order, before Export or Import
 * works on the progress. Those two receive the folder's name just for their messages. A failure
 * prints one line through Fail, whose result becomes the exit code.
 */
#include "app/SaveFileCommands.h"

#include <cstdio>

#include "engine/files/OutputFile.h"
#include "engine/files/RegularFile.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/SaveTransfer.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;

int Fail(const std::string& message) {
  std::fprintf(stderr, "yoake: %s\n", message.c_str());
  return kFailed;
}

// The index counts from 0, so index 2 reads "night 3". It is shared state, so the progress must be
// loaded before this is called.
std::string NightOf() { return "night " + std::to_string(game::CrossScenesInformation::nightIndex + 1); }

int Export(const std::string& file, const std::string& saveDir) {
  // Read as a launch reads it, so that a damaged record leaves repaired, as the game would play it.
  game::CrossScenesInformation::LoadAtLaunch();
  const std::string text = game::SaveTransfer::Export();
  // Checked before the output is written, so an empty save does not replace an existing file.
  if (text.empty()) return Fail("there is no saved progress in " + saveDir + " to export");
  std::string error;
  if (!engine::OutputFile::WriteWhole(file, text, error)) return Fail(error);
  std::printf("yoake: exported the save of %s (%s) to %s\n", saveDir.c_str(), NightOf().c_str(), file.c_str());
  return kDone;
}

int Import(const std::string& file, const std::string& saveDir) {
  const engine::RegularFile::ReadResult read = engine::RegularFile::Read(file, engine::PreferenceStore::kMaxFileBytes);
  const std::string unchanged = "; the save in " + saveDir + " is unchanged";
  // Tested ahead of the general failure to give it its own wording. The size in the message is
  // fixed text and has to follow kMaxFileBytes if that changes.
  if (read.problem == engine::RegularFile::Problem::TooLarge) {
    return Fail(file + " is not a save: it is larger than 1 MiB" + unchanged);
  }
  if (!read.Ok()) return Fail(read.error + unchanged);
  std::string refusal;
  if (!game::SaveTransfer::Import(read.contents, refusal))
    return Fail(file + " was not imported: " + refusal + unchanged);
  std::printf("yoake: imported %s into %s (%s)\n", file.c_str(), saveDir.c_str(), NightOf().c_str());
  return kDone;
}

}  // namespace

int RunSaveFileCommand(const CommandLine& options, const std::string& saveDir, engine::PreferenceStore& preferences,
                       engine::FolderLock& lock) {
  std::string lockError;
  switch (lock.Acquire(saveDir, lockError)) {
    case engine::FolderLock::Result::Locked:
      break;
    case engine::FolderLock::Result::Busy:
      return Fail("the game is running with the save folder " + saveDir + "; close it first");
    case engine::FolderLock::Result::Unavailable:
      return Fail("cannot lock the save folder " + saveDir + " (" + lockError + ")");
  }
  if (!preferences.Open(saveDir))
    return Fail("cannot use the save folder " + saveDir + " (" + preferences.LastError() + ")");
  game::CrossScenesInformation::UsePreferences(preferences);
  // Without an export name this is taken as an import, so call it with one of the two options set;
  // the parser already refuses both together.
  return options.exportSave.empty() ? Import(options.importSave, saveDir) : Export(options.exportSave, saveDir);
}
