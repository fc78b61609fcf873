#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolFurniture.h"
#include "content/school/SchoolMap.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

using content::FurnitureKind;
using content::FurniturePiece;
using engine::Vec3;

constexpr float kPlayerRadius = 0.35f;

class SchoolFurnitureSolidsTest : public testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().Register("School", [](engine::Scene& scene) {
      engine::Scene::BuildScope scope(scene);
      content::BuildSchool(scene);
    });
    ASSERT_TRUE(runtime.LoadSceneNow("School"));
    scene = runtime.ActiveScene();
    runtime.Step(1.0f / 60);
  }

  // Where a sphere of the player's radius let down from above the point comes to rest, if anywhere.
  std::optional<engine::RaycastHit> LetDown(const Vec3& floorPoint) const {
    engine::RaycastHit hit;
    // The sphere's centre starts 2.5 above the floor, so it touches bare floor after travelling
    // 2.15, well within the limit of 3. Its underside also starts at 2.15, so a piece has to be
    // lower than that for the sphere to begin clear of it.
    if (!engine::Physics::SphereCast(*scene, floorPoint + Vec3(0, 2.5f, 0), kPlayerRadius, {0, -1, 0}, hit, 3))
      return std::nullopt;
    return hit;
  }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
};

// The first piece of the kind, upright or fallen over.
const FurniturePiece* First(FurnitureKind kind, bool fallen) {
  // Takes the first match in the standard order and returns a pointer into that set, or null when
  // no piece of the kind is in the wanted state.
  for (const FurniturePiece& p : content::SchoolFurniture::Standard()) {
    if (p.kind == kind && (p.tilt != 0) == fallen) return &p;
  }
  return nullptr;
}

std::string Describe(const FurniturePiece& p) {
  std::ostringstream s;
  s << static_cast<int>(p.kind) << (p.tilt != 0 ? " fallen" : "") << " in " << p.place << " at (" << p.position.x
    << ", " << p.position.y << ", " << p.position.z << ")";
  return s.str();
}

struct Bumped {
  FurnitureKind kind;
  bool fallen;
};
// Desks and chairs are tried in both states, the other kinds only upright. Each row needs at least
// one matching piece in the standard furniture, or the test stops there.
constexpr Bumped kBumped[] = {{FurnitureKind::Desk, false},        {FurnitureKind::Desk, true},
                              {FurnitureKind::Chair, false},       {FurnitureKind::Chair, true},
                              {FurnitureKind::TeacherDesk, false}, {FurnitureKind::Locker, false},
                              {FurnitureKind::ShoeLocker, false}};

TEST_F(SchoolFurnitureSolidsTest, ThePlayerCannotStandWithinItsRadiusOfAPieceAndTheNavigationMeshKeepsOff) {
  const auto& nav = scene->System<engine::NavMeshWorld>();
  for (const Bumped& c : kBumped) {
    const FurniturePiece* piece = First(c.kind, c.fallen);
    ASSERT_NE(piece, nullptr) << static_cast<int>(c.kind);
    SCOPED_TRACE(Describe(*piece));
    const float floor = piece->position.y;
    const engine::Mat4 m = piece->Placement();
    const Vec3 lo = FurniturePiece::Min(piece->kind), hi = FurniturePiece::Max(piece->kind);
    const Vec3 mid = (lo + hi) / 2.0f;
    // The middle, and for an upright piece just short of the player's radius off each of its sides.
    std::vector<Vec3> points{Vec3(m * glm::vec4(mid, 1))};
    if (!c.fallen) {
      const float off = kPlayerRadius - 0.05f;
      for (const Vec3& side : {Vec3(hi.x + off, mid.y, mid.z), Vec3(lo.x - off, mid.y, mid.z),
                               Vec3(mid.x, mid.y, hi.z + off), Vec3(mid.x, mid.y, lo.z - off)}) {
        points.push_back(Vec3(m * glm::vec4(side, 1)));
      }
    }
    for (const Vec3& p : points) {
      const auto hit = LetDown({p.x, floor, p.z});
      ASSERT_TRUE(hit) << "at (" << p.x << ", " << p.z << ")";
      EXPECT_GT(hit->point.y, floor + 0.3f) << "reached the floor at (" << p.x << ", " << p.z << ")";
    }
  }
  // The mesh near a piece of each kind (not one in a corner the mesh leaves out altogether) keeps off it.
  for (const Bumped& c : kBumped) {
    int near = 0;
    for (const FurniturePiece& piece : content::SchoolFurniture::Standard()) {
      if (piece.kind != c.kind || (piece.tilt != 0) != c.fallen) continue;
      const Vec3 middle =
          piece.Placement() * glm::vec4((FurniturePiece::Min(piece.kind) + FurniturePiece::Max(piece.kind)) / 2.0f, 1);
      engine::NavMeshHit onMesh;
      if (!nav.SamplePosition({middle.x, piece.position.y, middle.z}, 2.0f, onMesh)) continue;
      ++near;
      EXPECT_FALSE(piece.Footprint().Contains(onMesh.position.x, onMesh.position.z))
          << Describe(piece) << ": walkable at (" << onMesh.position.x << ", " << onMesh.position.y << ", "
          << onMesh.position.z << ")";
    }
    EXPECT_GT(near, 0) << static_cast<int>(c.kind);
  }
}

TEST_F(SchoolFurnitureSolidsTest, NoWalkOnTheNavigationMeshPassesADeskOrChairCloserThanThePlayersRadius) {
  // The mesh's voxels round a box's edge in by up to a cell: a route along a row of desks must still leave the
  // body room, or the player walking it snags on the desks' corners for good.
  const auto& nav = scene->System<engine::NavMeshWorld>();
  int looked = 0;
  std::vector<std::string> tight;
  for (const FurniturePiece& piece : content::SchoolFurniture::Standard()) {
    const bool rows = piece.kind == FurnitureKind::Desk || piece.kind == FurnitureKind::Chair;
    if (!rows || piece.tilt != 0) continue;
    const engine::Mat4 m = piece.Placement();
    const Vec3 lo = FurniturePiece::Min(piece.kind), hi = FurniturePiece::Max(piece.kind);
    // Round the box, just inside the player's radius of it: along each side and off each corner.
    const float off = kPlayerRadius - 0.03f;
    std::vector<Vec3> round;
    for (float t = 0; t <= 1.001f; t += 0.125f) {
      const float x = lo.x + (hi.x - lo.x) * t, z = lo.z + (hi.z - lo.z) * t;
      round.insert(round.end(), {{hi.x + off, 0, z}, {lo.x - off, 0, z}, {x, 0, hi.z + off}, {x, 0, lo.z - off}});
    }
    const float d = off / std::sqrt(2.0f);
    round.insert(round.end(),
                 {{hi.x + d, 0, hi.z + d}, {hi.x + d, 0, lo.z - d}, {lo.x - d, 0, hi.z + d}, {lo.x - d, 0, lo.z - d}});
    for (const Vec3& near : round) {
      const Vec3 p = m * glm::vec4(near, 1);
      engine::NavMeshHit onMesh;
      ++looked;
      // On the mesh there: the nearest point of it is the point itself.
      if (nav.SamplePosition(p, 0.5f, onMesh) && std::hypot(onMesh.position.x - p.x, onMesh.position.z - p.z) < 0.01f) {
        tight.push_back(Describe(piece));
      }
    }
  }
  EXPECT_GT(looked, 400);
  EXPECT_TRUE(tight.empty()) << tight.size() << " sides, the first by " << tight.front();
}

TEST_F(SchoolFurnitureSolidsTest, TheBoxesAreNoBiggerThanThePiecesAndEachStoreyHasOneStaticCollider) {
  // Just beyond the player's radius before a teacher's desk with nothing else near, the floor is free.
  const auto& pieces = content::SchoolFurniture::Standard();
  int tried = 0;
  for (const FurniturePiece& desk : pieces) {
    if (desk.kind != FurnitureKind::TeacherDesk || desk.tilt != 0) continue;
    // Measured from the desk's origin along its own z axis: the front of its box, then the
    // player's radius, then a gap of 0.1 so that the sphere passes without touching.
    const float reach = FurniturePiece::Max(desk.kind).z + kPlayerRadius + 0.1f;
    const Vec3 before = desk.Placement() * glm::vec4(0, 0, reach, 1);
    // Another piece on the storey could hold the sphere up and spoil the result, so a desk is
    // skipped when the point lies within 0.5 of a different piece's footprint.
    const bool crowded = std::any_of(pieces.begin(), pieces.end(), [&](const FurniturePiece& p) {
      const content::Rect f = p.Footprint();
      return &p != &desk && p.Storey() == desk.Storey() &&
             content::Rect{f.minX - 0.5f, f.minZ - 0.5f, f.maxX + 0.5f, f.maxZ + 0.5f}.Contains(before.x, before.z);
    });
    if (crowded) continue;
    const auto hit = LetDown(before);
    ASSERT_TRUE(hit) << Describe(desk);
    EXPECT_NEAR(hit->point.y, desk.position.y, 1e-3f) << Describe(desk);
    if (++tried == 3) break;
  }
  // Guards against an empty pass: if crowding ruled out too many desks, the loop would otherwise
  // prove little or nothing.
  EXPECT_EQ(tried, 3);

  for (const char* path : {"school/furniture/floor0", "school/furniture/floor1", "school/furniture/floor2"}) {
    const engine::SceneObject* storey = scene->Find(path);
    ASSERT_NE(storey, nullptr) << path;
    const auto* collider = storey->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr) << path;
    EXPECT_TRUE(collider->isStatic) << path;
  }
}

}  // namespace
