#pragma once

#include <cstdint>

namespace game {

// One placement line: a straight run at a fixed coordinate, free along the other, on the lowest floorNum floors.
struct TaskDetail {
  constexpr TaskDetail(float line, std::int32_t range_s, std::int32_t range_e, std::int32_t floor)
      : criterion(line), range_start(range_s), range_end(range_e), floorNum(floor) {}

  // World z on a z-line, world x on an x-line.
  float criterion;
  // The free coordinate's whole-unit range, both ends included.
  std::int32_t range_start;
  std::int32_t range_end;
  // Floors 0 to floorNum - 1, 4 units apart; always at least 2 so that a floor can differ from the last one.
  std::int32_t floorNum;

  // A line the content has set lies on at least one floor.
  explicit operator bool() const { return floorNum > 0; }
};

}  // namespace game
