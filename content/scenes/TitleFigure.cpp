/*
 * Builds a figure out of plain boxes and gives it a walk computed from sines instead of recorded
 * clips. The parts come from one table: limbs hang from pivots that can swing, the others are
 * fixed boxes. The animation finds the limbs by path, so the names in the table and the paths in
 * the walk have to match.
 */
#include "content/scenes/TitleFigure.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

constexpr float kStride = 1.4f;  // seconds per walk cycle: a slow, heavy gait
constexpr float kSwing = 24.0f;  // degrees

// A box of the given size centred at the origin, its faces wound clockwise seen from outside.
engine::MeshRef Box(engine::Vec3 size) {
  // Each face has four corners of its own, 24 in all, because a corner shared between faces could
  // not hold a separate flat normal for each.
  auto mesh = std::make_shared<engine::Mesh>();
  const engine::Vec3 half = size * 0.5f;
  const engine::Vec3 normals[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (const engine::Vec3& n : normals) {
    // The top and bottom faces need another up vector: with y for both, the cross product below
    // would be zero and the face would collapse.
    const engine::Vec3 up = std::abs(n.y) > 0.5f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
    const engine::Vec3 right = glm::cross(n, up);
    const engine::Vec3 c = n * half;
    const engine::Vec3 r = right * half;
    const engine::Vec3 u = up * half;
    // Where this face's corners begin: the second face starts at 4 and gets the indices 4, 5, 6
    // and 4, 6, 7.
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    for (const engine::Vec3& corner : {c - r - u, c - r + u, c + r + u, c + r - u}) {
      mesh->positions.push_back(corner);
      mesh->normals.push_back(n);
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(first + i);
  }
  return mesh;
}

engine::Material Skin() {
  engine::Material material;
  material.color = {0.16f, 0.15f, 0.15f, 1};
  material.specular = 0.02f;
  return material;
}

// A limb hanging from a joint at `joint`: the joint is the object that swings.
engine::SceneObject& Limb(engine::Scene& scene, engine::SceneObject& body, const char* name, engine::Vec3 joint,
                          engine::Vec3 size) {
  engine::SceneObject& pivot = scene.CreateObject(name, &body);
  pivot.SetLocalPosition(joint);
  engine::SceneObject& part = scene.CreateObject("Mesh", &pivot);
  // Hangs the box below the joint, so turning the pivot swings its far end. A leg 0.98 long with
  // its joint at 0.98 reaches down to 0.
  part.SetLocalPosition({0, -size.y * 0.5f, 0});
  part.AddComponent<engine::MeshRenderer>(Box(size), Skin());
  return pivot;
}

// For a limb the position is its joint, for the other parts the centre of the box. The tilt is
// applied only to parts that are not limbs.
constexpr TitleFigurePart kParts[] = {
    {"Torso", {0, 1.45f, 0}, {0.5f, 0.95f, 0.28f}, {0, 0, 0}, false},
    {"Head", {0, 2.12f, 0.04f}, {0.26f, 0.32f, 0.27f}, {18, 0, 8}, false},  // hung forward and to one side
    {"LeftArm", {-0.31f, 1.88f, 0}, {0.11f, 0.95f, 0.11f}, {0, 0, 0}, true},
    {"RightArm", {0.31f, 1.88f, 0}, {0.11f, 0.95f, 0.11f}, {0, 0, 0}, true},
    {"LeftLeg", {-0.13f, 0.98f, 0}, {0.15f, 0.98f, 0.15f}, {0, 0, 0}, true},
    {"RightLeg", {0.13f, 0.98f, 0}, {0.15f, 0.98f, 0.15f}, {0, 0, 0}, true},
};

}  // namespace

std::span<const TitleFigurePart> TitleFigureParts() { return kParts; }

engine::SceneObject& BuildTitleFigure(engine::Scene& scene) {
  engine::SceneObject& figure = scene.CreateObject("StrangeGuy");
  figure.SetPosition({1.8f, 0, 1.5f});
  figure.SetEulerAngles({0, -160, 0});
  // A separate node between the figure and its parts, so the walk can bob them all while the
  // figure's own position stays put.
  engine::SceneObject& body = scene.CreateObject("Body", &figure);
  for (const TitleFigurePart& part : TitleFigureParts()) {
    if (part.limb) {
      Limb(scene, body, part.name, part.place, part.size);
      continue;
    }
    engine::SceneObject& box = scene.CreateObject(part.name, &body);
    box.SetLocalPosition(part.place);
    box.SetLocalEulerAngles(part.tilt);
    box.AddComponent<engine::MeshRenderer>(Box(part.size), Skin());
  }
  auto& animator = figure.AddComponent<engine::Animator>();
  animator.AddState("Idle");
  animator.AddState("HumanoidWalk", true, kStride, [](engine::SceneObject& root, float clipTime) {
    // One full turn per cycle. At 0.35 s, a quarter of 1.4, the sine is 1: the legs stand at 24
    // and -24 degrees, the arms at -14.4 and 14.4.
    const float phase = 2 * std::numbers::pi_v<float> * clipTime / kStride;
    const float swing = kSwing * std::sin(phase);
    auto turn = [&root](const char* path, float degrees) {
      // A path that finds nothing is skipped, so a renamed part would simply stop moving.
      if (engine::SceneObject* limb = root.Find(path)) limb->SetLocalEulerAngles({degrees, 0, 0});
    };
    turn("Body/LeftLeg", swing);
    turn("Body/RightLeg", -swing);
    // Each arm swings against the leg on its own side, at 0.6 of the angle.
    turn("Body/LeftArm", -swing * 0.6f);
    turn("Body/RightArm", swing * 0.6f);
    // Lowest as a foot lands, twice a cycle.
    if (engine::SceneObject* body = root.Find("Body"))
      body->SetLocalPosition({0, -0.04f * std::abs(std::sin(phase)), 0});
  });
  return figure;
}

}  // namespace content
