/*
 * Retries a failed save when focus passes from held to lost between two frames, once for each such
 * loss.
 */
#include "engine/prefs/BackgroundSave.h"

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void BackgroundSave::EndFrame(Runtime& runtime) {
  const bool focused = runtime.Service<Input>().Focused();
  if (focused_ && !focused && store_.LastSaveFailed()) store_.Save();
  focused_ = focused;
}

}  // namespace engine
