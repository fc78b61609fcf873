/*
 * Ties a coroutine frame's life to one Routine: moving empties the source, and the frame held
 * before is destroyed, never shared.
 */
#include "engine/tween/Routine.h"

#include <utility>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Resume() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  return !handle_.done();
}

}  // namespace engine
