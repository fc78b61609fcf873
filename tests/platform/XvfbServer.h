#pragma once

#include <string>
#include <sys/types.h>

namespace platformtest {

// A private X server for the window tests, started on a free display the first time a test asks
// and stopped when the test program ends. Software GL keeps the pictures the same on every machine.
class XvfbServer {
 public:
  static XvfbServer& Instance();
  // True once DISPLAY names a running server; false with the reason when Xvfb is missing or fails.
  bool Ensure(std::string& why);
  void Stop();

 private:
  XvfbServer() = default;
  ~XvfbServer();

  pid_t pid_ = -1;
  bool tried_ = false;
  std::string failure_;
};

}  // namespace platformtest
