#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace testsupport {

// The progress store as a just-started app holds it (every field at its initial value, no saved record),
// writing to a memory-only preference store of its own. When this ends the store goes back to its
// shared memory preferences.
class FreshProgress {
 public:
  FreshProgress();
  ~FreshProgress();
  FreshProgress(const FreshProgress&) = delete;
  FreshProgress& operator=(const FreshProgress&) = delete;

  engine::PreferenceStore& Preferences() { return preferences_; }
  // The record's text as last saved, empty while none is.
  std::string SavedText() const;

 private:
  engine::PreferenceStore preferences_;
};

}  // namespace testsupport
