#pragma once

#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.h"

namespace engine {

// Awaited in a Routine: resumes once this many seconds of frame time have passed, counted from the next frame.
struct WaitForSeconds {
  explicit WaitForSeconds(float seconds) : seconds(seconds) {}
  float seconds;
};

// Awaited in a Routine: resumes in the next frame's tween update.
struct NextFrame {};

using RoutineId = std::uint64_t;

// A coroutine resumed by the scene's Tweens system in its frame update:
//   Routine Blink() { while (on) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   tweens.StartRoutine(Blink(), *this);
// It runs at once up to its first co_await. A Routine that is never started is destroyed without running.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(WaitForSeconds wait) noexcept {
      waitSeconds = wait.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) noexcept {
      waitSeconds = 0;
      return {};
    }
    double waitSeconds = 0;
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class Tweens;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  // Runs to the next co_await; false once the body has ended.
  bool Resume();
  double WaitSeconds() const { return handle_.promise().waitSeconds; }

  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
