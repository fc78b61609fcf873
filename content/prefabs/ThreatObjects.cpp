/*
 * Builds every threat of a night and leaves each in its starting state, most of them switched off.
 * A few helpers add the shared parts (world sound, capsule, navigation agent), and Build then puts
 * the behaviour component on top and points it at the player and the UI. The three pursuers go
 * back to the caller, while the girl and the hanged figure are handed to the hang component on the
 * director. The director must already carry its GameUI, and the school, the player and the overlay
 * must be built, because their pointers are used here at once.
 */
#include "content/prefabs/ThreatObjects.h"

#include "content/hud/GameHud.h"
#include "content/hud/HudLabels.h"
#include "content/prefabs/PlayerObject.h"
#include "content/prefabs/ThreatBodies.h"
#include "content/school/SchoolBuilder.h"
#include "content/sound/SoundBank.h"
#include "content/textures/TextureBank.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/GameLayers.h"
#include "game/hud/GameUI.h"
#include "game/night/NightPlan.h"
#include "game/player/PlayerController.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/threats/ChasePace.h"
#include "game/threats/Girl.h"
#include "game/threats/Skinny.h"
#include "game/threats/StrangeGuy.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"
#include "game/threats/trapGoal.h"

namespace content {

namespace {

using engine::SceneObject;

// A source in the world: heard from where the threat is, louder as it nears.
engine::AudioSource& WorldSound(SceneObject& object, engine::AudioClipRef clip, float maxDistance, bool loop) {
  // The source is returned so that a caller can add what differs, such as a caption or
  // playOnAwake.
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  source.spatialBlend = 1;
  source.minDistance = 2;
  source.maxDistance = maxDistance;
  source.loop = loop;
  return source;
}

// The centre sits at half the height, so the capsule stands on the object's origin: a height of
// 1.9 puts it at 0.95. The pursuers and the girl are triggers; the skinny is solid.
engine::CapsuleCollider& Body(SceneObject& object, float height, float radius, bool trigger) {
  auto& capsule = object.AddComponent<engine::CapsuleCollider>();
  capsule.height = height;
  capsule.radius = radius;
  capsule.center = {0, height * 0.5f, 0};
  capsule.isTrigger = trigger;
  return capsule;
}

// The speed given here is the one the agent starts with; ChasePace holds the walking and running
// speeds separately.
engine::NavMeshAgent& Agent(SceneObject& object, float speed) {
  auto& agent = object.AddComponent<engine::NavMeshAgent>();
  agent.speed = speed;
  agent.angularSpeed = 360;
  agent.acceleration = 12;
  return agent;
}

// The three pursuers differ only in name and in agentOn, which sets the agent and the footsteps
// together. With agentOn false, activating the object is not enough to set it walking: both
// components have to be enabled as well.
SceneObject& StrangeGuyObject(engine::Scene& scene, const char* name, const SchoolObjects& school,
                              const PlayerObjects& player, game::GameUI& ui, SoundBank& sounds, TextureBank& textures,
                              bool agentOn) {
  SceneObject& root = scene.CreateObject(name);
  root.SetLayer(game::GameLayers::kThreat);
  root.SetPosition(ThreatObjects::kStrangeGuyStart);
  ThreatBodies::StrangeGuy(root, textures);
  Body(root, 1.9f, 0.45f, true);
  Agent(root, ThreatObjects::kPatrolSpeed).SetEnabled(agentOn);
  // Footsteps are heard from the moment the director switches him on, walking or running.
  engine::AudioSource& steps = WorldSound(root, sounds.Get("walkStep"), 28, true);
  steps.playOnAwake = true;
  steps.SetEnabled(agentOn);
  steps.caption = HudLabels::Get("caption.footsteps");
  auto& pace = root.AddComponent<game::ChasePace>();
  // The walking speed is the one the agent was given above, so the two agree from the start.
  pace.walkSpeed = ThreatObjects::kPatrolSpeed;
  pace.runSpeed = ThreatObjects::kChaseSpeed;
  pace.player = player.controller;
  auto& guy = root.AddComponent<game::StrangeGuy>();
  guy.target = player.player;
  guy.nav_keys = school.navKeys;
  guy.gameUI = &ui;
  guy.killPlayer = sounds.Get("strangeGuyKill");
  // The walking clip is handed over again beside the running one, since the source holds a single
  // clip at a time.
  guy.walkSound = sounds.Get("walkStep");
  guy.runSound = sounds.Get("runStep");
  guy.chaseBGM = sounds.Get("chaseMusic");
  guy.chaseBGMCaption = HudLabels::Get("caption.chaseMusic");
  // The object ends inactive whatever agentOn says.
  root.SetActive(false);
  return root;
}

}  // namespace

ThreatObjectsOut ThreatObjects::Build(engine::Scene& scene, const SchoolObjects& school, const PlayerObjects& player,
                                      const GameHud& hud, SceneObject& director, SoundBank& sounds,
                                      TextureBank& textures) {
  game::GameLayers::ApplyCollisionMatrix(scene.System<engine::PhysicsWorld>());
  // The pointer is followed unchecked, so GameUI has to be added to the director before Build is
  // called.
  auto& ui = *director.GetComponent<game::GameUI>();

  ThreatObjectsOut out;
  // The challenge's pursuers are ready to run when the director switches them on; the story's waits for the director.
  const bool challenge = game::CrossScenesInformation::isS3Game;
  // With isS3Game true the three get agents off, on, on; with it false, off, off, off.
  out.strangeGuy = &StrangeGuyObject(scene, "strangeGuy", school, player, ui, sounds, textures, false);
  out.strangeGuy2 = &StrangeGuyObject(scene, "strangeGuy2", school, player, ui, sounds, textures, challenge);
  out.strangeGuy3 = &StrangeGuyObject(scene, "strangeGuy3", school, player, ui, sounds, textures, challenge);

  SceneObject& girl = scene.CreateObject("girl");
  girl.SetLayer(game::GameLayers::kThreat);
  ThreatBodies::Girl(girl, textures);
  Body(girl, 1.45f, 0.4f, true);
  Agent(girl, kGirlSpeed);
  auto& girlPace = girl.AddComponent<game::ChasePace>();
  // Only the running speed is set, and the agent starts at the same 5.0, so there is no slower
  // pace to rise from.
  girlPace.runSpeed = kGirlSpeed;
  girlPace.player = player.controller;
  WorldSound(girl, sounds.Get("girlKill"), 30, false);
  auto& chaser = girl.AddComponent<game::Girl>();
  chaser.target = player.player;
  chaser.gameUI = &ui;
  girl.SetActive(false);

  SceneObject& hanged = scene.CreateObject("hanged");
  // No capsule, agent or threat layer is added here: the figure gets a body to look at and a creak
  // to hear.
  ThreatBodies::Hanged(hanged, textures);
  WorldSound(hanged, sounds.Get("hangedCreak"), 20, true).caption = HudLabels::Get("caption.creak");
  hanged.SetActive(false);

  SceneObject& skinny = scene.CreateObject("skinny");
  skinny.SetLayer(game::GameLayers::kThreat);
  skinny.SetPosition(kSkinnyPlace);
  skinny.SetEulerAngles({0, -90, 0});
  ThreatBodies::Skinny(skinny, textures);
  Body(skinny, 2.6f, 0.35f, false).isStatic = true;
  WorldSound(skinny, sounds.Get("skinnyVoice"), 25, false).caption = HudLabels::Get("caption.lowVoice");
  auto& killer = skinny.AddComponent<game::Skinny>();
  killer.player = player.player;
  killer.gameUI = &ui;
  killer.killVoice = sounds.Get("skinnyVoice");
  // The challenge rules the skinny out first, so the night's plan is consulted only in the story.
  skinny.SetActive(!challenge && game::NightPlan::Of(game::CrossScenesInformation::nightIndex).skinny);

  // The Trapper sits on the director, so it does not depend on any of the threats being active.
  auto& trapper = director.AddComponent<game::Trapper>();
  trapper.player = player.player;
  trapper.trapfield = school.trapfield;
  trapper.playerLight = player.light;
  school.trapGoal->AddComponent<game::trapGoal>().trapScript = &trapper;

  // The hanged figure's picture over the screen, under the blood and the panels.
  engine::Image& scare = ui::MakeCover(*hud.canvas, "hangedScare", engine::Color::White());
  scare.sprite = textures.Sprite("scare");
  // The picture covers the whole screen, so it must not take the touches meant for the controls.
  scare.raycastTarget = false;
  // It is hidden twice, by zero alpha and by its inactive object; both have to change before it is
  // seen.
  scare.color.a = 0;
  scare.Object().SetActive(false);
  // This component also lives on the director, because the two figures it handles start inactive.
  // Its pointers are the only link to them that Build leaves behind.
  auto& figure = director.AddComponent<game::hang>();
  figure.playerCamera = &player.camera->Object();
  figure.hanged = &hanged;
  figure.girl = &girl;
  figure.scare = &scare;
  figure.girlWarning = sounds.Get("girlWarning");
  figure.girlWarningCaption = HudLabels::Get("caption.childLaugh");
  figure.foundMessage = HudLabels::Get("hanged.found");
  return out;
}

}  // namespace content
