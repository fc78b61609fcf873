#pragma once

namespace engine {

// The processor cores this process may run on: those of its CPU affinity (taskset, a container's
// cpuset) where the system tells them, else all the machine has; at least 1, and only 1 in a build without
// threads.
unsigned UsableCores();

}  // namespace engine
