/*
 * Checks that the places where the school puts things have room in its solid geometry. A task line
 * is the parameter of a test: ForEachSpot turns it into sample points on its storeys, and the
 * test's visitor probes them against the shared SchoolWorld. Floor lines need free floor, wall
 * lines a flush face with standing room before it, and the fixed points go through the same floor
 * probe at the end. A line's failures are counted together and reported once, with the first five
 * spelled out.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/content/SchoolFixture.h"
#include "tests/content/SchoolTaskLines.h"

namespace {

using engine::Vec3;

// The task placement lines, as the game draws positions on them.
using Line = testsupport::TaskLine;

// GoogleTest takes this as the test's suffix, so it must be unique within the suite and hold only
// letters, digits and underscores; list name plus index, as in place_z0, gives that.
std::string LineName(const testing::TestParamInfo<Line>& info) { return info.param.name; }

const std::vector<Line> kFloorLines = testsupport::FloorTaskLines();
const std::vector<Line> kWallLines = testsupport::WallTaskLines();

// Points of the line every half unit (the game's 0.1 grid is finer than any gap in the plan), per floor.
template <class F>
void ForEachSpot(const Line& line, float height, F&& visit) {
  for (int floor = 0; floor < line.floorNum; ++floor) {
    // Counting in whole tenths keeps rounding from building up and lands on both ends: a range of
    // 3 to 5 runs 30, 35, 40, 45, 50 and gives 3.0 to 5.0.
    for (int v = line.rangeStart * 10; v <= line.rangeEnd * 10; v += 5) {
      const float free = static_cast<float>(v) / 10;
      // Storeys are 4 apart, so floor index 2 with a height of 1.5 gives y = 9.5.
      const float y = static_cast<float>(floor) * 4 + height;
      visit(line.zLine ? Vec3(free, y, line.criterion) : Vec3(line.criterion, y, free));
    }
  }
}

class FloorLineTest : public testing::TestWithParam<Line> {};

TEST_P(FloorLineTest, EveryPointIsFreeFloorForAStandingObject) {
  const SchoolWorld& school = SchoolWorld::Get();
  std::ostringstream bad;
  int failures = 0;
  ForEachSpot(GetParam(), 0, [&](const Vec3& p) {
    // FreeFloor answers with the reason a body does not fit, so an empty string is the pass.
    const std::string why = school.solid.FreeFloor(p, 0.5f);
    if (!why.empty() && ++failures <= 5) bad << "\n  (" << p.x << ", " << p.y << ", " << p.z << "): " << why;
  });
  EXPECT_EQ(failures, 0) << bad.str();
}

INSTANTIATE_TEST_SUITE_P(School, FloorLineTest, testing::ValuesIn(kFloorLines), LineName);

class WallLineTest : public testing::TestWithParam<Line> {};

// A hung picture sits flush on the wall at floor x 4 + 1.5 and faces the corridor: -z on the z lines,
// -x on the x lines once turned by (0, 90, 0).
TEST_P(WallLineTest, EverySpotSitsOnAWallFaceWithFreeCorridorInFront) {
  const Line& line = GetParam();
  const SchoolWorld& school = SchoolWorld::Get();
  const Vec3 out = line.zLine ? Vec3(0, 0, -1) : Vec3(-1, 0, 0);
  const Vec3 along = line.zLine ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  std::ostringstream bad;
  int failures = 0;
  auto fail = [&](const Vec3& p, const std::string& why) {
    if (++failures <= 5) bad << "\n  (" << p.x << ", " << p.y << ", " << p.z << "): " << why;
  };
  ForEachSpot(line, 1.5f, [&](const Vec3& p) {
    // The picture's middle and its edges half a metre out touch the face.
    for (const Vec3& offset : {Vec3(0), along * 0.4f, along * -0.4f, Vec3(0, 0.4f, 0), Vec3(0, -0.4f, 0)}) {
      // The ray starts 0.3 off the wall and reaches 0.1 behind it, so a slightly recessed face is
      // still hit and its distance reported.
      const auto hit = school.solid.Raycast(p + offset + out * 0.3f, -out, 0.4f);
      if (!hit || std::fabs(hit->distance - 0.3f) > 0.01f || glm::dot(hit->normal, out) < 0.99f) {
        fail(p + offset, hit ? "face at " + std::to_string(hit->distance) + " instead of 0.3" : "no wall face");
        // Leaves this spot only, so it counts as one failure however many of its five rays miss.
        return;
      }
    }
    // Starting farther out catches what stands between 0.3 and 1.2 from the wall, where the rays
    // above begin too close to see it: the nearer hit shortens the distance.
    const auto front = school.solid.Raycast(p + out * 1.2f, -out, 1.3f);
    if (!front || std::fabs(front->distance - 1.2f) > 0.01f) fail(p, "something between the corridor and the wall");
    // Taking 1.5 off again brings the picture's height back to the storey's floor.
    const std::string floor = school.solid.FreeFloor(Vec3(p.x, p.y - 1.5f, p.z) + out * 0.8f, 0.3f);
    if (!floor.empty()) fail(p, "no room to stand in front: " + floor);
  });
  EXPECT_EQ(failures, 0) << bad.str();
}

INSTANTIATE_TEST_SUITE_P(School, WallLineTest, testing::ValuesIn(kWallLines), LineName);

TEST(SchoolPoints, EveryFixedPointIsFreeFloor) {
  const SchoolWorld& school = SchoolWorld::Get();
  const content::SchoolMap& map = school.map;
  // The places the story and the threats use, as the game states them, and the plan's own anchors.
  std::vector<content::Anchor> points{{"strange-guy spot 0", {46, 0, 19}},
                                      {"strange-guy spot 1", {46, 0, 0}},
                                      {"strange-guy spot 2", {35, 0, -19}},
                                      {"strange-guy spot 3", {-32, 0, -73}},
                                      {"story point", {8, 0, 19.5f}},
                                      {"story point", {9.3f, 0, 19}},
                                      {"strange guy's wait", {-1, 0, 19.2f}},
                                      {"locker", {-33.8f, 0, -72.8f}},
                                      {"trash", {13.6f, 0, 0}},
                                      map.playerStart,
                                      map.newWindow,
                                      map.storyPointLeft,
                                      map.storyPointBack,
                                      map.strangeGuyWait,
                                      map.lockerPlace,
                                      map.trashPlace,
                                      map.trapfield,
                                      map.trapGoal};
  EXPECT_GE(map.distributions.size(), 6u) << "distribution tasks need places to choose from";
  for (const auto* group : {&map.navKeys, &map.strangeGuySpots, &map.distributions}) {
    points.insert(points.end(), group->begin(), group->end());
  }
  // A radius of 0.5 asks as much room here as on the floor lines.
  for (const content::Anchor& point : points) {
    EXPECT_EQ(school.solid.FreeFloor(point.position, 0.5f), "")
        << point.name << " at (" << point.position.x << ", " << point.position.y << ", " << point.position.z << ")";
  }
}

}  // namespace
