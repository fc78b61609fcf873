#pragma once

namespace platform {

// While alive, standard error goes nowhere: device libraries that probe for hardware print their own
// complaints, and the game reports the outcome in one line of its own instead.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace platform
