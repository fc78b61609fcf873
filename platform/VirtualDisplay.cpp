/*
 * Starts one Xvfb server for the process and points the environment at it. Ensure forks the
 * server, reads the display number it writes to a pipe, and sets DISPLAY, so it has to run before
 * a window is opened. Later calls do not start another server; Stop ends the one running.
 */
#include "platform/VirtualDisplay.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all(path);
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = all.find(':', start);
    const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

}  // namespace

VirtualDisplay& VirtualDisplay::Instance() {
  static VirtualDisplay server;
  return server;
}

VirtualDisplay::~VirtualDisplay() { Stop(); }

bool VirtualDisplay::Installed() { return OnPath("Xvfb"); }

bool VirtualDisplay::Ensure(std::string& why, const std::string& screen) {
  if (tried_) {
    why = failure_;
    return pid_ > 0;
  }
  // Set before anything can fail, so that a failed start is remembered and not tried again.
  tried_ = true;
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  if (!Installed()) {
    failure_ = why = "Xvfb is not installed (package xvfb); the window tests are skipped";
    return false;
  }
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    failure_ = why = "cannot make a pipe for Xvfb";
    return false;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    // The server goes with the program that started it, even when that one crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::close(pipeFds[0]);
    // Xvfb picks a free display itself and writes its number to the pipe.
    const std::string fd = std::to_string(pipeFds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string display;
  pollfd ready{pipeFds[0], POLLIN, 0};
  // Waits up to 10 seconds for each byte. With the parent's write end closed, a server that dies
  // gives end of file instead of using up the wait. The answer 99 and a newline makes DISPLAY
  // ":99".
  while (::poll(&ready, 1, 10000) > 0) {
    char c = 0;
    if (::read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
    display += c;
  }
  ::close(pipeFds[0]);
  if (pid_ < 0 || display.empty()) {
    Stop();
    failure_ = why = "Xvfb did not start";
    return false;
  }
  ::setenv("DISPLAY", (":" + display).c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  return true;
}

void VirtualDisplay::Stop() {
  // kill with 0 or -1 would signal a whole set of processes, so only a real child gets through; a
  // second Stop does nothing.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace platform
