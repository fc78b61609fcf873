#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Developer traces: one line per message on standard error, exactly the message text.
class Log {
 public:
  static void Write(std::string_view message);
  // Tests and the state dump read what was logged; at most kKeptLines recent lines are kept.
  static const std::vector<std::string>& Recent() { return recent_; }
  static void ClearRecent() { recent_.clear(); }
  // While muted nothing reaches standard error (tests that log on purpose stay quiet).
  static void SetMuted(bool muted) { muted_ = muted; }
  static bool Contains(std::string_view text);

  static constexpr std::size_t kKeptLines = 2000;

 private:
  static inline std::vector<std::string> recent_;
  static inline bool muted_ = false;
};

}  // namespace engine
