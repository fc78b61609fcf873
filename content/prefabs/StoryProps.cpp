/*
 * Builds the story's special props and the two cut-scene cameras under one root, "specialObjects".
 * Build creates that root first, because each helper hangs its objects on it, and the helpers then
 * fill in their own pointers in the result. The cracked window and its pane start active; the
 * cover, the crack, the new window, the huda and both cameras start inactive.
 */
#include "content/prefabs/StoryProps.h"

#include "content/hud/HudLabels.h"
#include "content/prefabs/PropMeshes.h"
#include "content/prefabs/PropParts.h"
#include "content/prefabs/TaskTemplates.h"
#include "content/school/SchoolMap.h"
#include "content/sound/SoundBank.h"
#include "content/textures/TextureBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameLayers.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

engine::Material Glass(TextureBank& textures) {
  engine::Material glass = PropParts::Lit(textures.Get("glass"));
  glass.transparent = true;
  // The pane's quad faces only -z, so it must be double-sided to show from behind as well.
  glass.doubleSided = true;
  glass.specular = 0.8f;
  return glass;
}

// A cut-scene camera where the strange guy would stand, looking at the spot the player has just worked.
SceneObject& EnemyCamera(SceneObject& parent, const char* name, Vec3 eye, Vec3 target) {
  SceneObject& object = PropParts::InactiveChild(parent, name);
  // Eye and target are world points: this replaces the local pose that InactiveChild gave, and the
  // angles are worked out from the same two points.
  object.SetPosition(eye);
  object.SetEulerAngles(PropMeshes::LookAngles(eye, target));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.depth = 1;
  // A wider, lower view than the player's own: someone else is watching.
  camera.fieldOfView = 70;
  return object;
}

void CrackedWindow(StoryPropObjects& out, const SchoolMap& map, TextureBank& textures, SoundBank& sounds) {
  SceneObject& root = PropParts::Child(*out.specialObjects, "crackedWindow");
  root.SetPosition(map.crackedWindow.position);
  root.SetEulerAngles({0, map.crackedWindow.yaw, 0});
  auto& sound = root.AddComponent<engine::AudioSource>();
  sound.clip = sounds.Get("doorCrack");
  sound.spatialBlend = 1;
  sound.maxDistance = 25;
  sound.caption = HudLabels::Get("caption.windowCreak");
  out.crackedWindow = &root;

  const engine::Vec2 pane = map.crackedWindowSize;
  SceneObject& window = PropParts::Child(root, "window");
  PropParts::Show(window, PropMeshes::Quad(pane), Glass(textures));
  // Called for the collider and the outline; the layer it sets is replaced just below. The
  // collider is solid, the default, and stays in place while the window is unmarked.
  PropParts::MakeTaskObject(window, {pane.x, pane.y, 0.1f});
  // Off the task layer and unlit until the story marks it.
  window.SetLayer(game::GameLayers::kDefault);
  // MakeTaskObject has just added this outline, so it has to run before this line.
  window.GetComponent<engine::Outline>()->SetEnabled(false);
  out.window = &window;

  // The cardboard sits on the corridor's face of the wall, a little larger than the hole.
  SceneObject& cover = PropParts::InactiveChild(root, "windowCover", {0, 0, -0.13f});
  // The 0.2 is the total growth, 0.1 past each edge: a pane 1.2 wide gets a cover 1.4 wide.
  PropParts::Show(cover, PropMeshes::Quad(pane + engine::Vec2(0.2f)), PropParts::Lit(textures.Get("windowCover")));
  out.windowCover = &cover;

  // A child of specialObjects and not of the window's root, so it can be switched apart from the
  // window and needs its own world pose. Its 0.02 offset runs along world z and does not turn with
  // the yaw.
  SceneObject& crack = PropParts::InactiveChild(*out.specialObjects, "crack");
  crack.SetPosition(map.crackedWindow.position - Vec3(0, 0, 0.02f));
  crack.SetEulerAngles({0, map.crackedWindow.yaw, 0});
  // Makes 256 pixels of the picture span the pane's height: a pane 1.6 high gives 160 pixels per
  // unit, and 256 / 160 = 1.6. The pane's height must not be zero.
  auto& crackDecal = PropParts::Decal(crack, textures.Sprite("crack", 256 / pane.y));
  crackDecal.lit = true;
  out.crack = &crack;
}

void NewWindow(StoryPropObjects& out, const SchoolMap& map, TextureBank& textures) {
  SceneObject& root = PropParts::InactiveChild(*out.specialObjects, "newWindow");
  root.SetPosition(map.newWindow.position);
  root.SetEulerAngles({0, map.newWindow.yaw, 0});
  // Leaning back against the shelves, its edges bound with tape.
  SceneObject& glass = PropParts::Child(root, "glass", {0, 0.56f, 0.1f}, {-12, 0, 0});
  // The new pane is 0.1 smaller than the hole each way, 0.05 on each side.
  const engine::Vec2 size = map.crackedWindowSize - engine::Vec2(0.1f);
  PropParts::Show(glass, PropMeshes::Quad(size), Glass(textures));
  const engine::Material tape = PropParts::Lit(nullptr, {0.7f, 0.62f, 0.45f, 1});
  // Each strip is centred on an edge of the glass, so half its 0.05 width, 0.025, sticks out past
  // it. As children of the glass, the strips lean with it.
  PropParts::Piece(glass, "tapeTop", PropMeshes::Box({size.x, 0.05f, 0.02f}), tape, {0, size.y * 0.5f, 0});
  PropParts::Piece(glass, "tapeBottom", PropMeshes::Box({size.x, 0.05f, 0.02f}), tape, {0, -size.y * 0.5f, 0});
  PropParts::Piece(glass, "tapeLeft", PropMeshes::Box({0.05f, size.y, 0.02f}), tape, {-size.x * 0.5f, 0, 0});
  PropParts::Piece(glass, "tapeRight", PropMeshes::Box({0.05f, size.y, 0.02f}), tape, {size.x * 0.5f, 0, 0});
  // Reaches 0.05 beyond each edge of the glass, which takes in the tape's overhang.
  PropParts::MakeTaskObject(glass, {size.x + 0.1f, size.y + 0.1f, 0.3f});
  out.newWindow = &root;
}

void Huda(StoryPropObjects& out, TextureBank& textures) {
  SceneObject& root = PropParts::InactiveChild(*out.specialObjects, "huda");
  root.SetPosition(StoryProps::kHudaPlace);
  SceneObject& image = PropParts::Child(root, "image", {0, 0, -TaskTemplates::kDecalLift});
  // Fewer pixels per unit make a larger picture: the factor 0.8 enlarges it 1 / 0.8 = 1.25 times.
  const engine::SpriteRef sprite = textures.Sprite("cursedHuda", TaskTemplates::kHudaPixelsPerUnit * 0.8f);
  PropParts::Decal(image, sprite);
  // Pixels divided by pixels per unit give the size in world units, so the collider follows the
  // picture if its resolution or scale changes.
  const engine::Vec2 size = sprite->PixelSize() / sprite->pixelsPerUnit;
  // With a depth of 0.12 centred at -0.04, the box runs from z -0.10 to 0.02, mostly in front of
  // the picture.
  PropParts::MakeTaskObject(image, {size.x, size.y, 0.12f}, {0, 0, -0.04f});
  out.huda = &root;
}

}  // namespace

StoryPropObjects StoryProps::Build(engine::Scene& scene, const SchoolMap& map, TextureBank& textures,
                                   SoundBank& sounds) {
  StoryPropObjects out;
  out.specialObjects = &scene.CreateObject("specialObjects");
  CrackedWindow(out, map, textures, sounds);
  NewWindow(out, map, textures);
  Huda(out, textures);
  // The first cut-scene follows the locker in the locker room, the second the trash in the main corridor.
  const Vec3 locker = map.lockerPlace.position;
  // This camera's place is fixed in the world and only its aim follows the locker, so moving the
  // locker room means changing these numbers too.
  out.enemyCamera1 =
      &EnemyCamera(*out.specialObjects, "enemyCamera1", {-26.2f, 1.8f, -75.3f}, locker + Vec3(0, 0.9f, 0));
  const Vec3 trash = map.trashPlace.position;
  // Place and aim both follow the trash: the camera stands about 8.56 away level and 1.0 above its
  // target, looking down by some 6.7 degrees.
  out.enemyCamera2 =
      &EnemyCamera(*out.specialObjects, "enemyCamera2", trash + Vec3(8.5f, 1.8f, -1.0f), trash + Vec3(0, 0.8f, 0));

  return out;
}

}  // namespace content
