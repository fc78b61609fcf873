/*
 * Builds the meshes, textures and small scenes that the renderer tests draw. Quad is the base of
 * the geometry: Box and the corridor's shell are quads appended to one mesh. The scene builders
 * fill an empty scene and place things around a camera at height 1.6 that looks along positive z
 * and carries the flashlight. Tests find the objects again by name and rely on the exact
 * positions, so moving something here shifts the pixels they measure.
 */
#include "tests/platform/RenderFixtures.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platformtest {

using engine::Vec3;

// right and up must be perpendicular unit vectors, since they are scaled by half the size;
// parallel ones would leave no normal to normalise.
engine::Mesh Quad(const Vec3& center, const Vec3& right, const Vec3& up, engine::Vec2 size) {
  engine::Mesh mesh;
  const Vec3 r = right * (size.x * 0.5f);
  const Vec3 u = up * (size.y * 0.5f);
  mesh.positions = {center - r - u, center - r + u, center + r + u, center + r - u};
  // With right = x and up = y this gives -z, so the quad faces a viewer who looks along positive
  // z.
  const Vec3 normal = glm::normalize(glm::cross(up, right));
  mesh.normals.assign(4, normal);
  // The texture repeats once per 2 units: a 3 by 22 floor gets 1.5 by 11 repeats, so its grain is
  // as coarse as on a small box.
  mesh.uvs = {{0, 0}, {0, size.y / 2}, {size.x / 2, size.y / 2}, {size.x / 2, 0}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

engine::MeshRef Box(Vec3 size) {
  auto box = std::make_shared<engine::Mesh>();
  const Vec3 h = size * 0.5f;
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Each pair of axes is chosen so that up x right points out of the box; here y x z = x. Swapping
  // or negating one axis would turn that face inwards.
  box->Append(Quad({h.x, 0, 0}, z, y, {size.z, size.y}));
  box->Append(Quad({-h.x, 0, 0}, -z, y, {size.z, size.y}));
  box->Append(Quad({0, h.y, 0}, x, z, {size.x, size.z}));
  box->Append(Quad({0, -h.y, 0}, x, -z, {size.x, size.z}));
  box->Append(Quad({0, 0, h.z}, -x, y, {size.x, size.y}));
  box->Append(Quad({0, 0, -h.z}, x, y, {size.x, size.y}));
  return box;
}

engine::TextureRef WornTexture(engine::Color base, unsigned seed) {
  auto texture = std::make_shared<engine::Texture>("worn", 64, 64, base);
  // Unsigned arithmetic wraps by definition, so a seed gives the same texture on each run and
  // pictures stay comparable.
  unsigned state = seed * 2654435761u + 1;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int py = 0; py < 64; ++py) {
    for (int px = 0; px < 64; ++px) {
      const float stain = 0.5f + 0.5f * std::sin(px * 0.21f + seed) * std::cos(py * 0.17f);
      // stain lies in 0..1, so grain runs from 0.64 to 1.12; a base channel above about 0.89 could
      // pass 1.
      const float grain = 0.82f + 0.3f * next() - 0.18f * stain;
      texture->SetPixel(px, py, {base.r * grain, base.g * grain, base.b * grain * 0.96f, 1});
    }
  }
  return texture;
}

namespace {

engine::SceneObject& AddPlayerCamera(engine::Scene& scene) {
  engine::SceneObject& player = scene.CreateObject("player");
  engine::SceneObject& camera = scene.CreateObject("MainCamera", &player);
  camera.SetLocalPosition({0, 1.6f, 0});
  camera.AddComponent<engine::Camera>();
  auto& flashlight = camera.AddComponent<engine::Light>();
  flashlight.type = engine::LightType::Spot;
  flashlight.spotAngle = 60;
  flashlight.range = 18;
  return camera;
}

}  // namespace

void BuildWallAhead(engine::Scene& scene) {
  auto wall = std::make_shared<engine::Mesh>(Quad({0, 1.6f, 3}, {1, 0, 0}, {0, 1, 0}, {12, 12}));
  engine::Material plain;
  plain.color = {0.7f, 0.7f, 0.7f, 1};
  // Without a highlight, differences in brightness across the wall come from the light alone.
  plain.specular = 0;
  scene.CreateObject("wall").AddComponent<engine::MeshRenderer>(wall, plain);
  AddPlayerCamera(scene);
}

void BuildFloodedCorridor(engine::Scene& scene) {
  BuildCorridor(scene);
  // Same outline as the floor, raised by 0.5 and facing up; the 0.8 high box still stands 0.3 out
  // of it.
  auto surface = std::make_shared<engine::Mesh>(Quad({0, 0.5f, 10}, {1, 0, 0}, {0, 0, 1}, {3, 22}));
  engine::Material blood;
  blood.color = {0.22f, 0.01f, 0.02f, 0.92f};
  blood.transparent = true;
  blood.doubleSided = true;
  blood.specular = 0.9f;
  blood.liquid = true;
  scene.CreateObject("flood").AddComponent<engine::MeshRenderer>(surface, blood);
}

void BuildDarkHall(engine::Scene& scene) {
  scene.System<engine::RenderSettings>().fogDensity = 0.03f;
  // The flashlight reaches 18, so at 27 the wall stays unlit. It spans 5 to each side, enough to
  // cover the box of half width 1 behind it.
  auto wall = std::make_shared<engine::Mesh>(Quad({0, 1.6f, 27}, {1, 0, 0}, {0, 1, 0}, {10, 10}));
  engine::Material plain;
  plain.color = {0.7f, 0.7f, 0.7f, 1};
  scene.CreateObject("wall").AddComponent<engine::MeshRenderer>(wall, plain);
  engine::SceneObject& glow = scene.CreateObject("glow");
  glow.SetPosition({0, 1.6f, 32});
  engine::Material glowing;
  // Black with white emission: the box shows without any light falling on it.
  glowing.color = engine::Color::Black();
  glowing.emission = engine::Color::White();
  glow.AddComponent<engine::MeshRenderer>(Box({2, 2, 2}), glowing);
  AddPlayerCamera(scene);
}

void BuildCorridor(engine::Scene& scene) {
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  auto shell = std::make_shared<engine::Mesh>();
  // 22 long around z = 10 runs from -1 to 21, so the shell starts behind the camera and passes the
  // far end at 20, leaving no gap at either end.
  shell->Append(Quad({0, 0, 10}, x, z, {3, 22}));         // floor
  shell->Append(Quad({0, 3, 10}, x, -z, {3, 22}));        // ceiling
  shell->Append(Quad({-1.5f, 1.5f, 10}, z, y, {22, 3}));  // left wall
  shell->Append(Quad({1.5f, 1.5f, 10}, -z, y, {22, 3}));  // right wall
  shell->Append(Quad({0, 1.5f, 20}, x, y, {3, 3}));       // far end
  engine::Material plaster;
  plaster.texture = WornTexture({0.62f, 0.6f, 0.55f, 1}, 3);
  plaster.specular = 0.08f;
  scene.CreateObject("corridor").AddComponent<engine::MeshRenderer>(shell, plaster);

  engine::SceneObject& task = scene.CreateObject("task");
  // A 0.8 cube centred at height 0.4 rests on the floor; its front is at z = 3.6.
  task.SetPosition({-0.6f, 0.4f, 4});
  engine::Material wood;
  wood.texture = WornTexture({0.45f, 0.3f, 0.2f, 1}, 7);
  task.AddComponent<engine::MeshRenderer>(Box({0.8f, 0.8f, 0.8f}), wood);
  task.AddComponent<engine::Outline>();
  AddPlayerCamera(scene);
}

void BuildHud(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().Stretch();

  engine::SceneObject& heading = scene.CreateObject("heading", &canvas);
  // Anchor and pivot are both the top left corner and y points up, so on a 1280x720 screen the
  // heading covers x 40..640 and rows 40..120 from the top.
  heading.AddComponent<engine::RectTransform>().Anchor({0, 1}, {0, 1}).Pivot({0, 1}).Size({600, 80}).At({40, -40});
  auto& text = heading.AddComponent<engine::Text>("夜明けの校舎", 56, engine::TextAlignment::TopLeft);
  text.font = engine::FontFace::Mincho;
  text.color = {0.92f, 0.9f, 0.85f, 1};

  engine::SceneObject& ring = scene.CreateObject("ring", &canvas);
  // Centred 300 right of the middle, the square covers x 860..1020 and y 280..440 at 1280x720.
  ring.AddComponent<engine::RectTransform>().Size({160, 160}).At({300, 0});
  auto& image = ring.AddComponent<engine::Image>();
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Radial360;
  image.fillAmount = 0.25f;
}

}  // namespace platformtest
