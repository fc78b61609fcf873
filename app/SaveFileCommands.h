#pragma once

#include <string>

#include "app/CommandLine.h"

namespace engine {
class FolderLock;
class PreferenceStore;
}  // namespace engine

// --export-save and --import-save: the save folder's save copied out to a file, or a checked file made
// the save. Both hold the folder's lock, as a game would. The exit code: 0 done, 1 refused or failed.
int RunSaveFileCommand(const CommandLine& options, const std::string& saveDir, engine::PreferenceStore& preferences,
                       engine::FolderLock& lock);
