#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>

#include "tests/content/SchoolFixture.h"

namespace {

using content::SchoolSurface;
using engine::Vec3;

// Floor points reached from `start` in steps of `step` on one level, where a body of radius 0.3 fits,
// never entering cells that `blocked` rejects. Gives up (returning what it has) past `limit` cells.
std::set<std::pair<int, int>> Walk(const SchoolProbe& probe, const Vec3& start, float step,
                                   const std::function<bool(const Vec3&)>& blocked, std::size_t limit = 20000) {
  auto at = [&](std::pair<int, int> c) { return Vec3(start.x + c.first * step, start.y, start.z + c.second * step); };
  std::set<std::pair<int, int>> seen{{0, 0}};
  std::deque<std::pair<int, int>> open{{0, 0}};
  while (!open.empty() && seen.size() < limit) {
    const auto cell = open.front();
    open.pop_front();
    for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const std::pair next{cell.first + di, cell.second + dj};
      if (seen.count(next)) continue;
      const Vec3 p = at(next);
      if (blocked(p) || !probe.FreeFloor(p, 0.3f).empty()) continue;
      seen.insert(next);
      open.push_back(next);
    }
  }
  return seen;
}

bool Reached(const std::set<std::pair<int, int>>& cells, const Vec3& start, float step, const Vec3& target) {
  for (const auto& [i, j] : cells) {
    if (std::fabs(start.x + i * step - target.x) <= step && std::fabs(start.z + j * step - target.z) <= step)
      return true;
  }
  return false;
}

TEST(SchoolStory, TheCrackedWindowIsAHighWindowOfTheNorthWallWhosePaneThePropDraws) {
  const SchoolWorld& school = SchoolWorld::Get();
  const Vec3 window = school.map.crackedWindow.position;
  EXPECT_GE(window.x, 10.5f);
  EXPECT_LE(window.x, 12.0f);
  EXPECT_GT(window.z, 20.98f);
  EXPECT_LT(window.z, 21.18f);
  EXPECT_GT(window.y - school.map.crackedWindowSize.y / 2, 1.5f + 0.5f) << "a hung task below it keeps its wall";

  // The opening is closed to bodies and rays, but the school draws no glass of its own there.
  const Vec3 inFront(window.x, window.y, 20.5f);
  const auto pane = school.solid.Raycast(inFront, {0, 0, 1}, 1);
  ASSERT_TRUE(pane);
  EXPECT_NEAR(pane->point.z, window.z, 1e-3f);
  for (const content::SchoolPiece& piece : school.geometry.pieces) {
    if (piece.surface != SchoolSurface::Glass || piece.storey != 0) continue;
    SchoolProbe glass(*piece.mesh);
    EXPECT_FALSE(glass.Raycast(inFront, {0, 0, 1}, 1)) << "the prop's pane is drawn by the prop";
    EXPECT_TRUE(glass.Raycast({5.5f, window.y, 20.5f}, {0, 0, 1}, 1)) << "its neighbours are glazed";
  }
  // Walking by along the corridor brings the camera within the story's 3 units of it.
  EXPECT_LT(glm::distance(Vec3(window.x, 1.6f, 19.5f), window), 3.0f);
}

// The story waits for the camera to come within 2 of (8, 0, 19.5) on the way from the window to the glass.
TEST(SchoolStory, TheReplacementGlassCanOnlyBeFetchedPastTheStoryPoint) {
  const SchoolWorld& school = SchoolWorld::Get();
  const Vec3 point = school.map.storyPointLeft.position;
  const Vec3 glass = school.map.newWindow.position;
  constexpr float step = 0.5f;
  // The corridor's cross-section at the story point, taken out of the walk.
  auto band = [&](const Vec3& p) { return std::fabs(p.x - point.x) < 0.3f && p.z > 17 && p.z < 22; };

  const auto fromGlass = Walk(school.solid, glass, step, band);
  EXPECT_FALSE(Reached(fromGlass, glass, step, {9.5f, 0, 19.5f})) << "a way round the story point";
  EXPECT_TRUE(Reached(fromGlass, glass, step, point + Vec3(-0.5f, 0, 0))) << "the glass is reached along the corridor";

  // Anywhere across that section, a player (radius 0.3, eyes 1.6 above the floor) is within 2 of the point.
  const auto north = school.solid.Raycast(point + Vec3(0, 1, 0), {0, 0, 1}, 3);
  const auto south = school.solid.Raycast(point + Vec3(0, 1, 0), {0, 0, -1}, 3);
  ASSERT_TRUE(north && south);
  const float widest = std::max(north->distance, south->distance) - 0.3f;
  EXPECT_LT(std::sqrt(widest * widest + 1.6f * 1.6f), 2.0f);
}

// Every way in: along the corridor from the west or the east, by its north wall, its middle or its south wall, until
// the window is noticed (the camera within 3 of it); then back along the same line to the library's doors, the only
// way to the glass. Each walk passes within 2 of the story point after the window was noticed.
TEST(SchoolStory, EveryWayToTheWindowAndOnToTheGlassPassesTheStoryPoint) {
  const SchoolWorld& school = SchoolWorld::Get();
  const Vec3 window = school.map.crackedWindow.position;
  const Vec3 point = school.map.storyPointLeft.position;
  const float doorX = 5.9f;  // the library's nearer door onto the corridor
  for (const float eye : {1.38f, 1.6f}) {
    for (const float z : {18.9f, 19.5f, 20.1f, 20.68f}) {
      for (const float from : {-4.0f, 30.0f}) {
        SCOPED_TRACE(std::to_string(eye) + " " + std::to_string(z) + " " + std::to_string(from));
        const float step = from < window.x ? 0.05f : -0.05f;
        float x = from;
        auto camera = [&] { return Vec3(x, eye, z); };
        while (glm::distance(camera(), window) >= 3 && std::fabs(x - from) < 60) x += step;
        ASSERT_LT(glm::distance(camera(), window), 3.0f) << "the window is noticed on the way";
        EXPECT_GT(x, point.x) << "never before the point";
        bool passed = false;
        for (; x > doorX; x -= 0.05f) passed = passed || glm::distance(camera(), point) < 2;
        EXPECT_TRUE(passed);
      }
    }
  }
}

TEST(SchoolStory, TheTrapFieldIsClosedFarAwayAndLeadsFromItsStartToItsGoal) {
  const SchoolWorld& school = SchoolWorld::Get();
  const Vec3 start = school.map.trapfield.position;
  const Vec3 goal = school.map.trapGoal.position;
  const content::Area* field = nullptr;
  for (const content::Area& area : school.map.areas) {
    if (area.name == "trapField") field = &area;
  }
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->area.Contains(start.x, start.z));
  EXPECT_TRUE(field->area.Contains(goal.x, goal.z));
  for (const content::Slab& slab : school.map.slabs) {
    if (slab.firstFloor == content::SchoolMap::kTrapFieldFloor) continue;
    EXPECT_GT(field->area.minX - slab.area.maxX, 100.0f) << slab.name;
  }

  const auto walked = Walk(school.solid, start, 0.5f, [](const Vec3&) { return false; });
  EXPECT_TRUE(Reached(walked, start, 0.5f, goal));
  for (const auto& [i, j] : walked) {
    ASSERT_TRUE(field->area.Contains(start.x + i * 0.5f, start.z + j * 0.5f)) << "the walk left the field";
  }
}

}  // namespace
