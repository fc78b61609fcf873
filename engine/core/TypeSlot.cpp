/*
 * Hands out increasing slot numbers from 0, atomically across threads.
 */
#include "engine/core/TypeSlot.h"

#include <atomic>

namespace engine {

std::size_t TypeSlot::Next() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace engine
