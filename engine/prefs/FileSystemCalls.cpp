/*
 * Supplies the one process-wide object that forwards to the real system calls.
 */
#include "engine/prefs/FileSystemCalls.h"

namespace engine {

FileSystemCalls& FileSystemCalls::System() {
  static FileSystemCalls calls;
  return calls;
}

}  // namespace engine
