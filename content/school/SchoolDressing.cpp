#include "content/school/SchoolDressing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/school/FittingMesh.h"
#include "content/school/SchoolGeometry.h"
#include "content/school/SchoolMaterials.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace content {

namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using K = FurnitureKind;

constexpr const char* kWood = "schoolDeskWood";
constexpr const char* kSteel = "schoolSteel";

// The meshes being filled, one per storey and picture.
class Meshes {
 public:
  FittingMesh operator()(int storey, const std::string& texture) {
    auto& mesh = meshes_[{storey, texture}];
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    return FittingMesh(*mesh);
  }
  std::vector<DressingPiece> Take() {
    std::vector<DressingPiece> pieces;
    for (auto& [key, mesh] : meshes_) {
      // Kept for the whole run.
      mesh->ShrinkToFit();
      pieces.push_back({key.first, key.second, std::move(mesh)});
    }
    return pieces;
  }

 private:
  std::map<std::pair<int, std::string>, std::shared_ptr<engine::Mesh>> meshes_;
};

// Four steel legs from the floor to `top` under the corners of a frame half `x` across and half `z`
// deep, splayed a little as a school desk's and chair's are; `rearTop` lets the back legs rise
// further, as a chair's carry its back. Each leg is one strip turned across a diagonal, the two
// diagonals alternating, so that from any side most of them show: a classroom holds dozens of these.
void Legs(FittingMesh steel, const Mat4& m, float x, float z, float top, float rearTop) {
  constexpr float kSplay = 0.015f;
  constexpr float kThickness = 0.028f;
  for (const float sx : {-x, x}) {
    for (const float sz : {-z, z}) {
      const Vec3 across = glm::normalize(Vec3(sx * sz > 0 ? 1 : -1, 0, 1));
      const Vec3 foot{sx + std::copysign(kSplay, sx), 0, sz + std::copysign(kSplay, sz)};
      steel.Strip(m, foot, {sx, sz < 0 ? rearTop : top, sz}, across, kThickness);
    }
  }
}

void Furniture(const FurniturePiece& piece, Meshes& meshes) {
  const Mat4 m = piece.Placement();
  const int s = piece.Storey();
  const Vec3 lo = FurniturePiece::Min(piece.kind), hi = FurniturePiece::Max(piece.kind);
  switch (piece.kind) {
    case K::Desk:
      // A board on four steel legs with the book rack under it.
      meshes(s, kWood).Box(m, {lo.x, 0.675f, lo.z}, {hi.x, 0.7f, hi.z}, 1, false, piece.tilt != 0);
      meshes(s, kSteel).Strip(m, {-0.29f, 0.56f, 0}, {0.29f, 0.56f, 0}, Vec3(0, 0, 1), 0.4f);
      Legs(meshes(s, kSteel), m, 0.3f, 0.2f, 0.675f, 0.675f);
      break;
    case K::Chair:
      // A seat and a back of ply on four legs; the back legs rise to carry the back.
      meshes(s, kWood).Strip(m, {-0.2f, 0.43f, 0}, {0.2f, 0.43f, 0}, Vec3(0, 0, 1), 0.38f);
      meshes(s, kWood).Strip(m, {-0.19f, 0.745f, -0.19f}, {0.19f, 0.745f, -0.19f}, Vec3(0, 1, 0), 0.2f);
      Legs(meshes(s, kSteel), m, 0.18f, 0.17f, 0.42f, 0.84f);
      break;
    case K::TeacherDesk:
      // Painted steel pedestals of drawers either side of the knee hole, a panel across the pupils'
      // side, and the wooden top.
      for (const float side : {-1.0f, 1.0f}) {
        meshes(s, "lockerSteel")
            .Box(m, {side > 0 ? 0.22f : -0.6f, 0, -0.37f}, {side > 0 ? 0.6f : -0.22f, 0.72f, 0.37f}, 1);
      }
      meshes(s, "lockerSteel").Box(m, {-0.22f, 0.22f, 0.33f}, {0.22f, 0.72f, 0.36f}, 1);
      meshes(s, kWood).Box(m, {lo.x, 0.72f, lo.z}, {hi.x, hi.y, hi.z}, 1);
      break;
    case K::Blackboard:
      meshes(s, "schoolBlackboard").Box(m, lo, {hi.x, hi.y, 0.03f}, 1, true);
      meshes(s, kSteel).Box(m, {lo.x, 0.78f, 0}, {hi.x, 0.82f, hi.z}, 1, false, true);
      break;
    case K::DoorLeaf:
      // The pair of leaves slid one behind the other.
      meshes(s, "schoolSlidingDoor").Box(m, lo, {0.425f, hi.y, 0.07f}, 1, true);
      meshes(s, "schoolSlidingDoor").Box(m, {-0.425f, 0, 0.075f}, hi, 1, true);
      break;
    case K::ShoeLocker:
      meshes(s, "schoolShoeLockers").Box(m, lo, hi, 1, true);
      break;
    case K::Locker:
      meshes(s, "lockerDoor").Box(m, lo, hi, 1, true);
      break;
    case K::Extinguisher:
      meshes(s, "schoolExtinguisherBox").Box(m, lo, hi, 1, true);
      break;
    case K::NoticeBoard:
      meshes(s, "schoolNoticeBoard").Box(m, lo, hi, 1, true);
      break;
  }
}

// The painted band along both faces of every full-height wall, broken by the doorways.
void Wainscot(const SchoolMap& map, Meshes& meshes) {
  constexpr float kProud = 0.012f;
  const float h = SchoolDressing::kWainscotHeight;
  for (const Wall& wall : SchoolGeometry::Walls(map)) {
    if (wall.bottom > 0 || wall.top < 2.0f) continue;
    std::vector<std::pair<float, float>> holes;
    for (const Opening& o : wall.openings) {
      if (o.bottom < h) holes.push_back({o.from, o.to});
    }
    std::sort(holes.begin(), holes.end());
    std::vector<std::pair<float, float>> runs;
    float at = wall.from;
    for (const auto& [from, to] : holes) {
      if (from > at) runs.push_back({at, from});
      at = std::max(at, to);
    }
    if (wall.to > at) runs.push_back({at, wall.to});
    const bool alongX = wall.run == Run::AlongX;
    auto p = [&](float u, float y, float a) { return alongX ? Vec3(u, y, a) : Vec3(a, y, u); };
    for (int storey = wall.firstFloor; storey <= wall.lastFloor; ++storey) {
      const float y = StoreyY(storey);
      FittingMesh band = meshes(storey, "schoolWainscot");
      for (float sign : {1.0f, -1.0f}) {
        const float face = (sign > 0 ? wall.acrossMax : wall.acrossMin) + sign * kProud;
        const float inner = sign > 0 ? wall.acrossMax : wall.acrossMin;
        const Vec3 out = alongX ? Vec3(0, 0, sign) : Vec3(sign, 0, 0);
        for (const auto& [u0, u1] : runs) {
          band.Quad({p(u0, y, face), p(u0, y + h, face), p(u1, y + h, face), p(u1, y, face)},
                    {Vec2(u0 / 2, 0), Vec2(u0 / 2, 1), Vec2(u1 / 2, 1), Vec2(u1 / 2, 0)}, out);
          band.Quad({p(u0, y + h, inner), p(u0, y + h, face), p(u1, y + h, face), p(u1, y + h, inner)},
                    {Vec2(u0 / 2, 0.97f), Vec2(u0 / 2, 0.99f), Vec2(u1 / 2, 0.99f), Vec2(u1 / 2, 0.97f)}, {0, 1, 0});
        }
      }
    }
  }
}

// Steps over each flight's ramp: every tread's top at or above the ramp, so the ramp that the feet and
// the navigation mesh use stays hidden under them.
void Steps(const SchoolMap& map, Meshes& meshes) {
  constexpr int n = SchoolDressing::kStepsPerFlight;
  const float rise = kStoreyHeight / 2, run = Stair::kFlight;
  for (const Stair& stair : map.stairs) {
    auto at = [&](float d, float s, float y) {
      const Vec2 q = stair.At(d, s);
      return Vec3(q.x, y, q.y);
    };
    const Vec3 inward{stair.inward.x, 0, stair.inward.y};
    for (int storey = stair.firstFloor; storey < stair.lastFloor; ++storey) {
      FittingMesh steps = meshes(storey, "schoolStairTread");
      struct Flight {
        float s0, s1, y0, dStart, dSign;
      };
      const float y = StoreyY(storey);
      const float laneB = Stair::kLaneWidth + Stair::kSpine;
      for (const Flight& f : {Flight{0, Stair::kLaneWidth, y, 0, 1}, Flight{laneB, Stair::kWidth, y + rise, run, -1}}) {
        for (int i = 0; i < n; ++i) {
          const float dNose = f.dStart + f.dSign * run * static_cast<float>(i) / n;
          const float dBack = f.dStart + f.dSign * run * static_cast<float>(i + 1) / n;
          const float yLow = f.y0 + rise * static_cast<float>(i) / n;
          const float yTop = f.y0 + rise * static_cast<float>(i + 1) / n;
          const float u0 = f.s0 / 2, u1 = f.s1 / 2;
          steps.Quad({at(dNose, f.s0, yTop), at(dBack, f.s0, yTop), at(dBack, f.s1, yTop), at(dNose, f.s1, yTop)},
                     {Vec2(u0, 1), Vec2(u0, 0), Vec2(u1, 0), Vec2(u1, 1)}, {0, 1, 0});
          steps.Quad({at(dNose, f.s0, yLow), at(dNose, f.s0, yTop), at(dNose, f.s1, yTop), at(dNose, f.s1, yLow)},
                     {Vec2(u0, 0.2f), Vec2(u0, 0.5f), Vec2(u1, 0.5f), Vec2(u1, 0.2f)}, inward * -f.dSign);
        }
      }
    }
  }
}

}  // namespace

std::vector<DressingPiece> SchoolDressing::Build(const SchoolMap& map, const std::vector<FurniturePiece>& furniture) {
  Meshes meshes;
  for (const FurniturePiece& piece : furniture) Furniture(piece, meshes);
  Wainscot(map, meshes);
  Steps(map, meshes);
  return meshes.Take();
}

const std::vector<DressingPiece>& SchoolDressing::Standard() {
  static const std::vector<DressingPiece> pieces = Build(SchoolMap::Standard(), SchoolFurniture::Standard());
  return pieces;
}

void BuildSchoolDressing(engine::Scene& scene, engine::SceneObject& root, TextureBank& textures) {
  engine::SceneObject& dressing = scene.CreateObject("dressing", &root);
  for (const DressingPiece& piece : SchoolDressing::Standard()) {
    const std::string storey = "floor" + std::to_string(piece.storey);
    engine::SceneObject* parent = dressing.Find(storey);
    if (!parent) parent = &scene.CreateObject(storey, &dressing);
    scene.CreateObject(piece.texture, parent)
        .AddComponent<engine::MeshRenderer>(piece.mesh, DressingMaterial(piece.texture, textures));
  }
}

}  // namespace content
