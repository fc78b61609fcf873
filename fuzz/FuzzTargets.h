#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The readers of what comes from outside the game, each fed arbitrary bytes. Each returns false when
// a property every input must keep is broken (a crash, a hang or a sanitizer report fails it anyway).
namespace fuzz {

// prefs.json and the saved record in it: whatever is read back writes and reads again unchanged.
bool SaveRecord(const std::uint8_t* data, std::size_t size);
// An input script: a parsed script is in time order, with finite times.
bool InputScript(const std::uint8_t* data, std::size_t size);
// A recording for --replay: every frame read encodes and decodes to itself.
bool InputReplay(const std::uint8_t* data, std::size_t size);

// The targets by the names of their corpus folders.
struct Target {
  std::string_view name;
  bool (*run)(const std::uint8_t*, std::size_t);
};
inline constexpr Target kTargets[] = {
    {"save-record", &SaveRecord},
    {"input-script", &InputScript},
    {"input-replay", &InputReplay},
};

}  // namespace fuzz
