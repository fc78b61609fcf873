#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// A private X server (Xvfb) for the window tests and the frame-rate benchmark, started on a free
// display the first time one is asked for and stopped with Stop or at exit. Software GL keeps the
// pictures the same on every machine. The game itself never starts one.
class VirtualDisplay {
 public:
  static VirtualDisplay& Instance();
  // True once DISPLAY names a running server; false with the reason when Xvfb is missing or fails.
  // The screen's size ("1280x720x24") counts only for the call that starts the server.
  bool Ensure(std::string& why, const std::string& screen = "1280x720x24");
  // Whether Xvfb is on the path: where it is, a window test that gets no window has failed.
  static bool Installed();
  void Stop();

 private:
  VirtualDisplay() = default;
  ~VirtualDisplay();

  pid_t pid_ = -1;
  bool tried_ = false;
  std::string failure_;
};

}  // namespace platform
