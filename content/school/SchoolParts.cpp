/*
 * Fills in the plan's small records: openings with their standard heights, rows of evenly spread
 * windows, and the ground rectangle of a stairwell.
 */
#include "content/school/SchoolParts.h"

#include <algorithm>

namespace content {

namespace {
// Opening heights are measured from the storey's floor, not from the wall's bottom edge.
constexpr float kDoorTop = 2.2f;
constexpr float kSill = 0.9f;
constexpr float kWindowTop = 2.4f;
// Above a hung picture's top edge (1.5 + half a metre) with room to spare.
constexpr float kHighSill = 2.2f;
constexpr float kHighTop = 3.4f;
}  // namespace

Opening Door(float from, float to) { return {OpeningKind::Door, from, to, 0.0f, kDoorTop}; }
Opening ExitDoor(float from, float to) { return {OpeningKind::ExitDoor, from, to, 0.0f, kDoorTop}; }
Opening Window(float from, float to) { return {OpeningKind::Window, from, to, kSill, kWindowTop}; }
Opening HighWindow(float from, float to) { return {OpeningKind::HighWindow, from, to, kHighSill, kHighTop}; }
Opening CrackedWindow(float from, float to) { return {OpeningKind::CrackedWindow, from, to, kHighSill, kHighTop}; }

// Splits the span into count equal cells and centres one window in each. From 0 to 12 with 3
// windows of width 2, the cells are 4 wide, the centres 2, 6 and 10, and the first window runs
// from 1 to 3. A width above the cell size makes neighbours overlap.
std::vector<Opening> Windows(OpeningKind kind, float from, float to, int count, float width) {
  std::vector<Opening> openings;
  const float step = (to - from) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float centre = from + step * (static_cast<float>(i) + 0.5f);
    Opening window = kind == OpeningKind::HighWindow ? HighWindow(0, 0) : Window(0, 0);
    window.from = centre - width / 2;
    window.to = centre + width / 2;
    openings.push_back(window);
  }
  return openings;
}

// The two axes may point either way, so opposite corners are sorted into a proper Rect. The y of a
// Vec2 is world z here.
Rect Stair::Shaft() const {
  const engine::Vec2 a = At(0, 0);
  const engine::Vec2 b = At(kDepth, kWidth);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace content
