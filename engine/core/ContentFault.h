#pragma once

#include <atomic>
#include <string_view>

namespace engine {

// A fault in what the scene builders made (a reference left unset, an object missing where the content must have
// one, a sound, picture, text or state asked for by a name nothing holds). In a debug build it stops the run at
// once, so the fault is met where it was made; in a release build it is logged and the caller carries on without
// the missing piece. Every fault has the one shape "where: what": where is the scene, the object's path and the
// component ("Game/player PlayerController", see Component::ReportContentFault), or, for a lookup no scene asked
// for, the content's own name ("SoundBank").
class ContentFault {
 public:
  enum class Mode { Stop, Log };

  static void Report(std::string_view where, std::string_view what);
  // How many faults were reported in this process, in either mode: a check that none were made holds even
  // where faults only log.
  static int Count() { return count_.load(); }

  static Mode GetMode() { return mode_; }
  // Tests choose the mode they exercise; the build type chooses it otherwise.
  static void SetMode(Mode mode) { mode_ = mode; }

 private:
  static inline std::atomic<int> count_ = 0;
#ifdef NDEBUG
  static inline Mode mode_ = Mode::Log;
#else
  static inline Mode mode_ = Mode::Stop;
#endif
};

}  // namespace engine
