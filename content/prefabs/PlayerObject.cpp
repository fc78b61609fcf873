#include "content/prefabs/PlayerObject.h"

#include "content/hud/HudLabels.h"
#include "content/prefabs/PropMeshes.h"
#include "content/prefabs/PropParts.h"
#include "content/sound/SoundBank.h"
#include "content/textures/TextureBank.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/player/PlayerController.h"
#include "game/player/cameraMove.h"
#include "game/progress/CrossScenesInformation.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

engine::AudioSource& Sound(SceneObject& parent, const char* name, engine::AudioClipRef clip, float volume) {
  auto& source = PropParts::Child(parent, name).AddComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  source.volume = volume;
  return source;
}

// A schoolgirl in a dark uniform, as the enemy's cameras see her; her feet on the floor under the body.
void ThirdPersonBody(SceneObject& player, TextureBank& textures) {
  SceneObject& body = PropParts::InactiveChild(player, "player3rdView", {0, -PlayerObject::kHeight * 0.5f, 0});
  const engine::Material uniform = PropParts::Lit(textures.Get("uniform"));
  const engine::Material skin = PropParts::Lit(nullptr, {0.78f, 0.66f, 0.58f, 1});
  const engine::Material hair = PropParts::Lit(nullptr, {0.03f, 0.025f, 0.025f, 1});
  const engine::Material skirt = PropParts::Lit(textures.Get("uniform"), {0.7f, 0.7f, 0.8f, 1});
  for (const float side : {-0.09f, 0.09f}) {
    PropParts::Piece(body, side < 0 ? "legL" : "legR", PropMeshes::StandingBox({0.1f, 0.72f, 0.11f}), skin,
                     {side, 0, 0});
    PropParts::Piece(body, side < 0 ? "armL" : "armR", PropMeshes::StandingBox({0.08f, 0.55f, 0.09f}), uniform,
                     {side * 2.6f, 0.8f, 0}, {0, 0, side < 0 ? -6.0f : 6.0f});
  }
  PropParts::Piece(body, "skirt", PropMeshes::Cylinder(0.2f, 0.3f, 10), skirt, {0, 0.62f, 0});
  PropParts::Piece(body, "torso", PropMeshes::StandingBox({0.34f, 0.45f, 0.2f}), uniform, {0, 0.9f, 0});
  PropParts::Piece(body, "head", PropMeshes::Lump(0.11f, 8), skin, {0, 1.47f, 0});
  PropParts::Piece(body, "hair", PropMeshes::StandingBox({0.25f, 0.34f, 0.14f}), hair, {0, 1.25f, 0.05f});
}

}  // namespace

PlayerObjects PlayerObject::Build(engine::Scene& scene, Vec3 floor, float yaw, SoundBank& sounds,
                                  TextureBank& textures) {
  PlayerObjects out;
  SceneObject& player = scene.CreateObject("player");
  player.SetPosition(floor + Vec3(0, kHeight * 0.5f, 0));
  player.SetEulerAngles({0, yaw, 0});
  auto& body = player.AddComponent<engine::Rigidbody>();
  body.mass = kMass;
  body.freezeRotation = true;
  auto& capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule.radius = kRadius;
  capsule.height = kHeight;
  // A pursuer's chase music plays here, heard all around.
  // The chase music and the girl's warning play here; each sets its caption as it starts.
  player.AddComponent<engine::AudioSource>();
  out.player = &player;

  SceneObject& eyes = PropParts::Child(player, "MainCamera", {0, kEye, 0});
  out.camera = &eyes.AddComponent<engine::Camera>();
  out.camera->nearClip = 0.05f;
  out.camera->farClip = 80;
  out.camera->fieldOfView = game::CrossScenesInformation::settings.fieldOfView;
  eyes.AddComponent<engine::AudioListener>();
  out.look = &eyes.AddComponent<game::cameraMove>();
  // A torch's narrow, warm beam: the only real light in the school. It is held in the right hand, a
  // little below and beside the eyes, so that what it lights throws shadows the player can see.
  SceneObject& torch = PropParts::Child(eyes, "torch", {0.2f, -0.25f, 0.1f});
  out.light = &torch.AddComponent<engine::Light>();
  out.light->type = engine::LightType::Spot;
  out.light->color = {1.0f, 0.93f, 0.8f, 1};
  out.light->intensity = game::CrossScenesInformation::contrast;
  out.light->range = 16;
  out.light->spotAngle = 55;

  Sound(player, "playerFootStep", sounds.Get("footstep1"), 1.0f);
  Sound(player, "task", sounds.Get("chime"), 0.6f).caption = HudLabels::Get("caption.chime");
  // The fifth task's chime rings lower and longer: the night's work is done.
  engine::AudioSource& lastChime = Sound(player, "task5", sounds.Get("chime"), 0.7f);
  lastChime.pitch = 0.75f;
  lastChime.caption = HudLabels::Get("caption.lastChime");
  ThirdPersonBody(player, textures);

  out.controller = &player.AddComponent<game::PlayerController>();
  out.controller->cam = &eyes;
  out.controller->default1 = sounds.Get("footstep1");
  out.controller->default2 = sounds.Get("footstep2");
  out.controller->waterWalk1 = sounds.Get("wade1");
  out.controller->waterWalk2 = sounds.Get("wade2");
  return out;
}

}  // namespace content
