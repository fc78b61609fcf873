#include "engine/core/ContentFault.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void ContentFault::Report(std::string_view where, std::string_view what) {
  ++count_;
  const std::string message = std::string(where) + ": " + std::string(what);
  if (mode_ == Mode::Log) {
    Log::Write(message);
    return;
  }
  // Straight to standard error: the log may be muted, and the run ends here.
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
