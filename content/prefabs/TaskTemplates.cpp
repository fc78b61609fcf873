#include "content/prefabs/TaskTemplates.h"

#include <memory>

#include "content/prefabs/PropMeshes.h"
#include "content/prefabs/PropParts.h"
#include "content/textures/TaskTextures.h"
#include "content/textures/TextureBank.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tasks/TaskPlacer.h"

namespace content {

namespace {

using engine::Material;
using engine::MeshRef;
using engine::SceneObject;
using engine::SpriteRef;
using engine::Vec3;

// What the copies share: made once with the templates, so that a copy builds no mesh or picture.
struct Assets {
  SpriteRef grafiti, faceDirt, handDirt, huda, strawDoll;
  MeshRef lockerBody, lockerDoor, lockerInside, book, sheet;
  Material steel, door, inside, bookCover, paper;
  MeshRef lump, can, bag, bin;
  Material crumpled, canWrap, snackBag, binSteel;
};

constexpr Vec3 kLocker{0.9f, 1.8f, 0.5f};
constexpr float kDoorThickness = 0.03f;

// A wall picture: its task object sits just off the wall with a thin collider over the picture.
engine::Prefab WallDecal(const char* kind, const char* part, SpriteRef sprite, engine::Vec2 size) {
  return engine::Prefab(kind, [part, sprite, size](SceneObject& root) {
    SceneObject& decal = PropParts::Child(root, part, {0, 0, -TaskTemplates::kDecalLift});
    PropParts::Decal(decal, sprite);
    PropParts::MakeTaskObject(decal, {size.x, size.y, 0.12f}, {0, 0, -0.04f});
  });
}

engine::Vec2 SizeOf(const SpriteRef& sprite) { return sprite->PixelSize() / sprite->pixelsPerUnit; }

// The locker's body and the door at `doorAngle` degrees open about its left hinge, swinging out to -z.
void Locker(SceneObject& parent, const Assets& a, float doorAngle) {
  PropParts::Piece(parent, "body", a.lockerBody, a.steel);
  const float hingeX = -kLocker.x * 0.5f;
  SceneObject& hinge =
      PropParts::Child(parent, "hinge", {hingeX, 0, -kLocker.z * 0.5f - kDoorThickness * 0.5f}, {0, doorAngle, 0});
  PropParts::Piece(hinge, "door", a.lockerDoor, a.door, {kLocker.x * 0.5f, kLocker.y * 0.5f, 0});
}

void BuildRocker(SceneObject& root, const Assets& a) {
  // Knocked askew, the door hanging open on the dark inside and the contents all over the floor.
  SceneObject& messy = PropParts::Child(root, "messy", Vec3(0), {0, 8, 0});
  Locker(messy, a, 115);
  PropParts::Piece(messy, "inside", a.lockerInside, a.inside, {0, kLocker.y * 0.5f, -kLocker.z * 0.5f - 0.004f});
  PropParts::Piece(messy, "book1", a.book, a.bookCover, {0.15f, 0.02f, -0.6f}, {0, 35, 0});
  PropParts::Piece(messy, "book2", a.book, PropParts::Lit(nullptr, {0.5f, 0.12f, 0.1f, 1}), {-0.25f, 0.02f, -0.75f},
                   {0, -20, 0});
  PropParts::Piece(messy, "sheet1", a.sheet, a.paper, {0.4f, 0.005f, -0.9f}, {0, 60, 0});
  PropParts::Piece(messy, "sheet2", a.sheet, a.paper, {-0.5f, 0.006f, -0.45f}, {0, -15, 0});
  PropParts::MakeTaskObject(messy, {kLocker.x + 0.2f, kLocker.y, kLocker.z + 0.4f}, {0, kLocker.y * 0.5f, -0.2f});

  SceneObject& normal = PropParts::InactiveChild(root, "normal");
  Locker(normal, a, 0);
}

void BuildTrash(SceneObject& root, const Assets& a) {
  constexpr Vec3 kBin{0, 0, 0.45f};
  PropParts::Piece(root, "bin", a.bin, a.binSteel, kBin);
  struct Piece {
    const char* name;
    MeshRef mesh;
    const Material* material;
    Vec3 floor;  // where it lies
    Vec3 floorEuler;
    Vec3 inBin;  // where it shows in the bin, just above the rim
  };
  const Piece pieces[] = {
      {"1", a.lump, &a.crumpled, {-0.9f, 0.09f, -0.35f}, {0, 30, 0}, {-0.06f, 0.5f, 0.04f}},
      {"2", a.can, &a.canWrap, {0.85f, 0.04f, -0.55f}, {0, 70, 90}, {0.07f, 0.42f, -0.05f}},
      {"3", a.bag, &a.snackBag, {0.05f, 0.02f, -1.1f}, {0, -25, 0}, {0.0f, 0.5f, 0.08f}},
  };
  for (const Piece& piece : pieces) {
    // The collider is larger than the thing: a finger's aim at a small piece on the floor is rough. Litter is
    // walked over, not climbed: a solid box on a tipped piece reaches into the floor and can pin the player.
    SceneObject& part = PropParts::Child(root, piece.name, piece.floor, piece.floorEuler);
    PropParts::Show(part, piece.mesh, *piece.material);
    PropParts::MakeTaskObject(part, Vec3(0.55f), Vec3(0, 0.15f, 0), false);
    SceneObject& in = PropParts::InactiveChild(root, std::string(piece.name) + "_in", kBin + piece.inBin, {20, 15, 0});
    PropParts::Show(in, piece.mesh, *piece.material);
  }
}

}  // namespace

TaskTemplates::TaskTemplates(TextureBank& textures) {
  auto a = std::make_shared<Assets>();
  a->grafiti = textures.Sprite("grafiti", kGrafitiPixelsPerUnit);
  a->faceDirt = textures.Sprite("faceDirt", kDirtPixelsPerUnit);
  a->handDirt = textures.Sprite("handDirt", kDirtPixelsPerUnit);
  a->huda = textures.Sprite("huda0", kHudaPixelsPerUnit);
  a->strawDoll = textures.Sprite("strawDoll", kDollPixelsPerUnit);
  a->lockerBody = PropMeshes::StandingBox(kLocker);
  a->lockerDoor = PropMeshes::Box({kLocker.x - 0.02f, kLocker.y - 0.04f, kDoorThickness});
  a->lockerInside = PropMeshes::Quad({kLocker.x - 0.08f, kLocker.y - 0.08f});
  a->book = PropMeshes::StandingBox({0.21f, 0.03f, 0.28f});
  a->sheet = PropMeshes::FloorQuad({0.21f, 0.3f});
  a->steel = PropParts::Lit(textures.Get("lockerSteel"));
  a->steel.specular = 0.35f;
  a->door = PropParts::Lit(textures.Get("lockerDoor"));
  a->door.specular = 0.35f;
  a->inside = PropParts::Lit(nullptr, {0.04f, 0.04f, 0.045f, 1});
  a->bookCover = PropParts::Lit(nullptr, {0.2f, 0.25f, 0.45f, 1});
  a->paper = PropParts::Lit(textures.Get("handouts"));
  a->lump = PropMeshes::Lump(0.1f, 3);
  a->can = PropMeshes::Cylinder(0.035f, 0.12f, 12);
  a->bag = PropMeshes::StandingBox({0.18f, 0.03f, 0.24f});
  a->bin = PropMeshes::Cylinder(0.2f, 0.45f, 16, true);
  a->crumpled = PropParts::Lit(textures.Get("crumpledPaper"));
  a->canWrap = PropParts::Lit(textures.Get("canWrap"));
  a->canWrap.specular = 0.6f;
  a->snackBag = PropParts::Lit(textures.Get("snackBag"));
  a->snackBag.specular = 0.5f;
  a->binSteel = PropParts::Lit(textures.Get("binSteel"));
  a->binSteel.doubleSided = true;

  grafiti = WallDecal("grafiti", "paint", a->grafiti, SizeOf(a->grafiti));
  face = WallDecal("faceDirt", "print", a->faceDirt, SizeOf(a->faceDirt));
  hand = WallDecal("handDirt", "print", a->handDirt, SizeOf(a->handDirt));
  huda = WallDecal("huda", "image", a->huda, SizeOf(a->huda));
  strawDoll = WallDecal("strawDoll", "doll", a->strawDoll, SizeOf(a->strawDoll));
  rocker = engine::Prefab("rocker", [a](SceneObject& root) { BuildRocker(root, *a); });
  trash = engine::Prefab("trash", [a](SceneObject& root) { BuildTrash(root, *a); });

  for (int i = 0; i < TaskTextures::kHudaVariants; ++i) {
    hudaVariation.push_back(textures.Sprite("huda" + std::to_string(i), kHudaPixelsPerUnit));
  }
}

void TaskTemplates::SetOn(game::TaskPlacer& placer) const {
  placer.grafiti = grafiti;
  placer.rocker = rocker;
  placer.trash = trash;
  placer.face = face;
  placer.hand = hand;
  placer.huda = huda;
  placer.strawDoll = strawDoll;
  placer.hudaVariation = hudaVariation;
}

}  // namespace content
