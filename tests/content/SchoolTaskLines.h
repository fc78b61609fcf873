#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "content/school/SchoolMap.h"

namespace testsupport {

// One of the school's task placement lines, named by the placer's list and its index ("place_z0").
struct TaskLine {
  std::string name;
  bool zLine;  // z fixed at criterion, x free; otherwise x fixed
  float criterion;
  int rangeStart, rangeEnd, floorNum;
};

inline std::ostream& operator<<(std::ostream& os, const TaskLine& line) { return os << line.name; }

inline std::vector<TaskLine> TaskLinesOf(const std::string& zName, const std::vector<game::TaskDetail>& zLines,
                                         const std::string& xName, const std::vector<game::TaskDetail>& xLines) {
  std::vector<TaskLine> lines;
  for (const bool z : {true, false}) {
    const std::vector<game::TaskDetail>& details = z ? zLines : xLines;
    for (std::size_t i = 0; i < details.size(); ++i) {
      const game::TaskDetail& d = details[i];
      lines.push_back(
          {(z ? zName : xName) + std::to_string(i), z, d.criterion, d.range_start, d.range_end, d.floorNum});
    }
  }
  return lines;
}

// The lines tasks stand on, and the wall faces pictures hang on, as the school's map gives them to the placer.
inline std::vector<TaskLine> FloorTaskLines() {
  const content::SchoolMap& map = content::SchoolMap::Standard();
  return TaskLinesOf("place_z", map.floorLinesZ, "place_x", map.floorLinesX);
}
inline std::vector<TaskLine> WallTaskLines() {
  const content::SchoolMap& map = content::SchoolMap::Standard();
  return TaskLinesOf("grafiti_z", map.wallLinesZ, "grafiti_x", map.wallLinesX);
}

}  // namespace testsupport
