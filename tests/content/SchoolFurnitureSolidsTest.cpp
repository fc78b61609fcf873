/*
 * Tests the furniture as solid obstacles in a loaded scene, with physics casts and the navigation
 * mesh. The main tool is a sphere of the player's radius let down over a chosen point: where it
 * comes to rest tells whether a piece or the bare floor is there. One test lets it down on and
 * close beside the pieces, where it must be held up, and the other just beyond a desk, where it
 * must reach the floor. Together they bound the collision boxes from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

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
    // A fallen piece is tried at its middle only, since its box is turned over and the offsets
    // from its own sides no longer run level.
    if (!c.fallen) {
      // At 0.30 from a side, a sphere of radius 0.35 still overlaps the piece by 0.05, so it must
      // catch on the edge.
      const float off = kPlayerRadius - 0.05f;
      for (const Vec3& side : {Vec3(hi.x + off, mid.y, mid.z), Vec3(lo.x - off, mid.y, mid.z),
                               Vec3(mid.x, mid.y, hi.z + off), Vec3(mid.x, mid.y, lo.z - off)}) {
        points.push_back(Vec3(m * glm::vec4(side, 1)));
      }
    }
    for (const Vec3& p : points) {
      // Only x and z come from the transformed point; the height is put back to the floor, because
      // LetDown measures its start from there.
      const auto hit = LetDown({p.x, floor, p.z});
      ASSERT_TRUE(hit) << "at (" << p.x << ", " << p.z << ")";
      EXPECT_GT(hit->point.y, floor + 0.3f) << "reached the floor at (" << p.x << ", " << p.z << ")";
    }

    engine::NavMeshHit onMesh;
    // Looks for walkable ground within 2 of the piece's middle. Some must exist, and the position
    // found must lie outside the footprint, which shows that the mesh was cut around the piece.
    ASSERT_TRUE(nav.SamplePosition({points[0].x, floor, points[0].z}, 2.0f, onMesh));
    EXPECT_FALSE(piece->Footprint().Contains(onMesh.position.x, onMesh.position.z))
        << "walkable at (" << onMesh.position.x << ", " << onMesh.position.y << ", " << onMesh.position.z << ")";
  }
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
