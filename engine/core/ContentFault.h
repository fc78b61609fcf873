#pragma once

#include <string_view>

namespace engine {

// A fault in what the scene builders made (a reference left unset, an object missing where the content must have
// one). In a debug build it stops the run at once, so the fault is met where it was made; in a release build it is
// logged and the caller carries on without the missing piece.
class ContentFault {
 public:
  enum class Mode { Stop, Log };

  static void Report(std::string_view message);

  static Mode GetMode() { return mode_; }
  // Tests choose the mode they exercise; the build type chooses it otherwise.
  static void SetMode(Mode mode) { mode_ = mode; }

 private:
#ifdef NDEBUG
  static inline Mode mode_ = Mode::Log;
#else
  static inline Mode mode_ = Mode::Stop;
#endif
};

}  // namespace engine
