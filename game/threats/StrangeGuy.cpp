/*
 * Drives a pursuer between two states, patrol and chase, with a kill on contact ending both.
 * Update checks sight each frame: StartChase enters the chase, and LosePlayer returns to patrol
 * once he reaches the last point where he saw the player. Those two methods keep the scene's
 * shared count of chasers in step, and the count decides when the music and the eye may go.
 * Footsteps and the kill sound share one audio source, while the music plays on the player's.
 */
#include "game/threats/StrangeGuy.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/hud/GameUI.h"
#include "game/progress/GameEvents.h"
#include "game/screens/ScreenFades.h"
#include "game/threats/EnemyScript.h"
#include "game/threats/KillSequence.h"
#include "game/threats/StrangeGuyChase.h"

namespace game {

namespace {

constexpr float kSightAngle = 45;
constexpr float kSightDistance = 50;
// The chase music starts when the player faces a chasing strange guy this close.
constexpr float kMusicSightDistance = 20;
constexpr float kNextKeyDistance = 0.5f;
constexpr float kLostDistance = 0.1f;
constexpr float kMusicFade = 1.5f;

}  // namespace

void StrangeGuy::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("target", target);
  references.Required("nav_keys", nav_keys);
  references.Required("gameUI", gameUI);
  references.Required("killPlayer", killPlayer);
  references.Required("walkSound", walkSound);
  references.Required("runSound", runSound);
  references.Required("chaseBGM", chaseBGM);
}

void StrangeGuy::Start() {
  navmesh = RequireComponent<engine::NavMeshAgent>();
  for (engine::SceneObject* key : nav_keys->Children()) keys.emplace_back(key);
  enemyAnim = RequireComponent<engine::Animator>();
  chaseAudio = RequireComponent<engine::AudioSource>();
  const bool camerasThere = kill.FindCameras(*this, *target);
  playerCamera = kill.PlayerCamera();
  if (!camerasThere || !navmesh || !enemyAnim || !chaseAudio) SetEnabled(false);
}

void StrangeGuy::DirectNextKey() {
  // This can be called from outside before Start has filled the keys or found the agent.
  if (keys.empty() || !navmesh) return;
  const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(keys.size())));
  // A key that no longer exists leaves the old destination in place; on patrol he is still near
  // it, so the next Update draws again.
  if (keys[index]) navmesh->SetDestination(keys[index]->Position());
}

void StrangeGuy::Update() {
  // A disabled agent suspends patrol and chase alike and leaves the chasing flag and the shared
  // count as they are.
  if (!navmesh->Enabled() || killedPlayer) return;
  if (gameUI->ThreatsRest()) {
    navmesh->isStopped = true;
    return;
  }
  if (!chasing) {
    if (EnemyScript::IsInSight(*target, Object(), kSightAngle, kSightDistance, false)) {
      StartChase();
      return;
    }
    // While a path is still being computed, the remaining distance may not describe it yet, and a
    // key could be skipped.
    if (!navmesh->PathPending() && navmesh->RemainingDistance() < kNextKeyDistance) DirectNextKey();
    return;
  }
  // The first two arguments are swapped against the patrol check: here the player's camera looks
  // for him, within 20 units instead of 50. The shared flag keeps a second chaser from restarting
  // the music.
  if (!Chase().chasingBGMon &&
      EnemyScript::IsInSight(Object(), *playerCamera, kSightAngle, kMusicSightDistance, true)) {
    engine::Log::Write("BGM設定");
    Chase().chasingBGMon = true;
    if (auto* music = target->GetComponent<engine::AudioSource>()) {
      music->clip = chaseBGM;
      music->caption = chaseBGMCaption;
      // The fade in LosePlayer ends at volume 0, so the next chase must raise it again.
      music->volume = 1;
      music->Play();
    }
  }
  // No view cone applies during a chase, so slipping behind him is not enough. When the line of
  // sight breaks, the destination stays at the last seen position, and he gives up within 0.1
  // units of it.
  if (EnemyScript::SearchPlayer(*target, Object(), kSightDistance, false)) {
    navmesh->SetDestination(target->Position());
  } else if (navmesh->RemainingDistance() < kLostDistance) {
    LosePlayer();
  }
}

void StrangeGuy::StartChase() {
  chasing = true;
  // Each increment is matched by the decrement in LosePlayer; a new way out of a chase must keep
  // that pairing, or the music and the eye would outlast it.
  ++Chase().s3_foundCount;
  GameEvents::Emit(*this, "chaseBegin", [this] {
    return GameEvents::Fields{{"name", Object().Name()},
                              {"position", GameEvents::Position(Object())},
                              {"distance", glm::distance(Object().Position(), target->Position())}};
  });
  navmesh->SetDestination(target->Position());
  PlayFootsteps(runSound);
  enemyAnim->Play("HumanoidRun");
  gameUI->eye->SetActive(true);
}

void StrangeGuy::LosePlayer() {
  engine::Log::Write("見失った");
  chasing = false;
  GameEvents::Emit(*this, "chaseEnd", [this] {
    return GameEvents::Fields{{"name", Object().Name()}, {"result", "escaped"}};
  });
  enemyAnim->Play("HumanoidWalk");
  PlayFootsteps(walkSound);
  StrangeGuyChase& chase = Chase();
  --chase.s3_foundCount;
  // Only the last chaser ends the music and the eye. With two chasing, the first to give up brings
  // the count from 2 to 1 and changes neither; the second brings it to 0.
  if (chase.s3_foundCount == 0) {
    if (auto* music = target->GetComponent<engine::AudioSource>()) {
      // The source could disappear during the 1.5 s fade, hence a handle that is tested at the
      // end. The music flag also drops only then.
      const engine::Handle<engine::AudioSource> source(music);
      ScreenFades::Volume(GetScene().System<engine::Tweens>(), *music, 0, kMusicFade).OnComplete([source, &chase] {
        if (source) source->Stop();
        chase.chasingBGMon = false;
      });
    }
    gameUI->eye->SetActive(false);
  }
  engine::Log::Write(std::to_string(chase.s3_foundCount));
  DirectNextKey();
}

// Others may ask before Start has found the agent, so the handle is tested first.
bool StrangeGuy::Pursuing() const { return chasing && !killedPlayer && navmesh && navmesh->Enabled(); }

bool StrangeGuy::Patrolling() const { return !chasing && !killedPlayer && navmesh && navmesh->Enabled(); }

bool StrangeGuy::Heard() const { return chasing || (chaseAudio && chaseAudio->IsPlaying()); }

StrangeGuyChase& StrangeGuy::Chase() const { return GetScene().System<StrangeGuyChase>(); }

void StrangeGuy::PlayFootsteps(const engine::AudioClipRef& clip) {
  chaseAudio->clip = clip;
  chaseAudio->Play();
}

void StrangeGuy::OnTriggerEnter(engine::Collider& /*other*/) {
  if (gameUI->ThreatsRest()) return;
  chaseAudio->clip = killPlayer;
  // The footsteps use this same source, and a loop left on would repeat the kill sound.
  chaseAudio->loop = false;
  chaseAudio->Play();
  killedPlayer = true;
  kill.Run(*this, *gameUI, *enemyAnim, "killPlayer", navmesh.Get());
}

}  // namespace game
