/*
 * Counts the cores open to this process, by affinity first on Linux.
 */
#include "engine/core/UsableCores.h"

#include <algorithm>
#include <thread>

#include "engine/core/Threads.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

unsigned UsableCores() {
  if (!kThreadsAvailable) return 1;
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace engine
