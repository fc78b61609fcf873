#include "engine/core/ContentFault.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void ContentFault::Report(std::string_view message) {
  if (mode_ == Mode::Log) {
    Log::Write(message);
    return;
  }
  // Straight to standard error: the log may be muted, and the run ends here.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
