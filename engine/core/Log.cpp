/*
 * Keeps each message whether or not it is muted, so Contains finds muted ones too.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view message) {
  if (!muted_) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
  }
  // Dropping the oldest 1000 lines in one go spares shifting the whole list on each later message.
  if (recent_.size() >= kKeptLines) recent_.erase(recent_.begin(), recent_.begin() + kKeptLines / 2);
  recent_.emplace_back(message);
}

bool Log::Contains(std::string_view text) {
  for (const auto& line : recent_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
