#pragma once

#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace game {

// The whole save as one text a player carries to another device or keeps aside (a file on the
// desktop, a download in the browser), and the way back in. An imported text is checked as a loaded
// prefs.json is, but where a load repairs what it can, an import refuses any damage: a player who
// brings a file means that file, and a half-read one would quietly cost them progress.
class SaveTransfer {
 public:
  // The prefs.json text of what the store holds; empty when no progress has been saved yet.
  static std::string Export();

  struct Checked {
    std::optional<engine::PreferenceStore::Values> values;
    // Set when values is empty: what is wrong with the text, for the player and the log.
    std::string damage;
  };
  // The preferences a save text holds, if it is a whole save: a prefs.json of texts under the size
  // cap, with a saved record whose every member is present, of its type and in range, and settings
  // (where present) that are a record.
  static Checked Check(const std::string& text);

  // Checks the text and puts it in place of the current save (the old one stays as the backup), then
  // reads it back into CrossScenesInformation. False with the reason when it is refused or cannot be
  // written; nothing has changed then.
  static bool Import(const std::string& text, std::string& refusal);
};

}  // namespace game
