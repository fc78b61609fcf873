#pragma once

#include "engine/runtime/RuntimeService.h"

namespace engine {

class PreferenceStore;

// When the app loses the focus or goes to the background, a save that did not reach the disk is tried
// again at once: a phone may end a background app without a word, and what only memory holds goes with
// it. Everything else is saved as it changes.
class BackgroundSave : public RuntimeService {
 public:
  explicit BackgroundSave(PreferenceStore& store) : store_(store) {}

  void EndFrame(Runtime& runtime) override;

 private:
  PreferenceStore& store_;
  bool focused_ = true;
};

}  // namespace engine
