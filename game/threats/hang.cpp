/*
 * Runs a timer that shows a figure ahead of the player, then each frame either feeds hatred while
 * the figure is in sight or takes it away. Update decides everything: it counts the wait, calls
 * Hang, and once startHating is set ends the appearance through Vanish or LetGirlOut. Both endings
 * hide the figure and fade the scare picture. Hatred outlives each appearance, so short looks add
 * up until the girl comes out. While she is active, no new figure is timed.
 */
#include "game/threats/hang.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/hud/GameUI.h"
#include "game/hud/ImageExt.h"
#include "game/progress/GameEvents.h"
#include "game/screens/ScreenFades.h"
#include "game/threats/EnemyScript.h"
#include "game/threats/Trapper.h"

namespace game {

namespace {

constexpr float kSightAngle = 45;
constexpr float kSightDistance = 50;
constexpr float kAhead = 3;
constexpr float kAbove = 3.9f;
constexpr float kAppearing = 0.5f;
constexpr float kScareFade = 1;
constexpr float kMessageSeconds = 3;
constexpr float kFloorSearch = 10;

}  // namespace

void hang::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("playerCamera", playerCamera);
  references.Required("hanged", hanged);
  references.Required("girl", girl);
  references.Required("scare", scare);
  references.Required("girlWarning", girlWarning);
}

// Update uses gameUI and LetGirlOut uses playerAudio without a check, so the component disables
// itself when either is missing. The trapper may stay null, and Update tests for that.
void hang::Start() {
  generateTime = 0;
  hatred = 0;
  hanged->SetActive(false);
  girl->SetActive(false);
  gameUI = RequireComponent<GameUI>();
  trapper = GetComponent<Trapper>();
  engine::SceneObject* player = playerCamera->Parent();
  playerAudio = player ? player->GetComponent<engine::AudioSource>() : nullptr;
  if (!playerAudio) {
    ReportContentFault(playerCamera->Path() + "'s parent carries no audio source for the girl's warning");
  }
  if (!gameUI || !playerAudio) {
    SetEnabled(false);
    return;
  }
  generateInterval = engine::Random::Range(minHangedInterval, maxHangedInterval);
}

// Falls back to this component's own object when no figure is set, so the reference returned is
// valid either way.
const engine::SceneObject& hang::Figure() const { return hanged ? *hanged : Object(); }

void hang::Update() {
  // Dead, done for the night, or pulled into the trap field, the player meets no figure: one shown goes, and the wait
  // pauses. A girl let out in the field would stand off the navigation mesh.
  if (gameUI->ThreatsRest() || (trapper && trapper->isTrapping)) {
    if (hanged->ActiveSelf()) Vanish();
    return;
  }
  if (girl->ActiveSelf() || !hangedEnabled) return;
  if (!hanged->ActiveSelf()) {
    if (generateTime > generateInterval) {
      Hang();
      // Reset even when Hang gave up because something stood too close: the same interval is then
      // waited out again before the next try.
      generateTime = 0;
    } else {
      generateTime += engine::Time::deltaTime();
    }
    return;
  }
  // For the first half second after Hang the figure can be looked at or away from without effect.
  if (!startHating) return;
  // Tested before the sight check, so the girl comes out on the frame after the limit is passed,
  // even if the player has just looked away. At exactly 5 the hatred still counts on.
  if (hatred > hatredLimit) {
    LetGirlOut();
  } else if (EnemyScript::IsInSight(*hanged, *playerCamera, kSightAngle, kSightDistance, false)) {
    hatred += engine::Time::deltaTime();
    scare->Object().SetActive(true);
    // With hatred at 2 of 5 seconds the picture stands at 0.4 opacity, and a later figure starts
    // from there rather than from 0.
    ImageExt::SetOpacity(*scare, hatred / hatredLimit);
  } else {
    Vanish();
  }
}

void hang::Hang() {
  const engine::SceneObject& eye = *playerCamera;
  const engine::Vec3 p = eye.Position();
  const engine::Vec3 f = eye.Forward();
  engine::RaycastHit hit;
  if (GetScene().System<engine::PhysicsWorld>().Raycast(p, f, hit, kClearance, engine::LayerMask::DefaultRaycastLayers,
                                                        engine::QueryTriggerInteraction::UseGlobal)) {
    return;
  }
  hanged->SetActive(true);
  // Only the horizontal part of the view direction is used, so looking steeply up or down brings
  // the figure nearer: at a 60 degree pitch it hangs 1.5 units away instead of 3. Its height
  // depends on the eyes alone.
  hanged->SetPosition({p.x + kAhead * f.x, p.y + kAbove, p.z + kAhead * f.z});
  // The figure is turned a quarter from the camera's yaw: a yaw of 120 gives 30.
  hanged->SetLocalEulerAngles({0, eye.LocalEulerAngles().y - 90, 0});
  GameEvents::Emit(*this, "hangedShown", [this] {
    return GameEvents::Fields{{"position", GameEvents::Position(*hanged)}};
  });
  const engine::Handle<engine::SceneObject> figure = hanged;
  GetScene()
      .System<engine::Tweens>()
      .DelayedCall(kAppearing,
                   [this, figure] {
                     startHating = true;
                     // The handle is tested again because the call runs half a second later, when
                     // the figure may be gone.
                     if (auto* creak = figure ? figure->GetComponent<engine::AudioSource>() : nullptr) creak->Play();
                   })
      .SetTarget(*this);
}

void hang::LetGirlOut() {
  GameEvents::Emit(*this, "hatredReached", [this] { return GameEvents::Fields{{"hatred", hatred}}; });
  girl->SetActive(true);
  // The figure's pivot lies above the ceiling, out of her navigation's reach (and above the next storey's floor):
  // she stands on the floor below it, the one the player's eyes are over.
  const engine::Vec3 above = hanged->Position();
  // The ray starts at the figure's x and z but at the player's eye height, and looks down 10 units
  // without hitting triggers. If it finds no floor, she is put at the figure's own position.
  const engine::Vec3 eyeLevel{above.x, playerCamera->Position().y, above.z};
  engine::RaycastHit floor;
  const bool grounded = GetScene().System<engine::PhysicsWorld>().Raycast(eyeLevel, {0, -1, 0}, floor, kFloorSearch,
                                                                          engine::LayerMask::DefaultRaycastLayers,
                                                                          engine::QueryTriggerInteraction::Ignore);
  girl->SetPosition(grounded ? floor.point : above);
  GameEvents::Emit(*this, "girlReleased", [this] {
    return GameEvents::Fields{{"name", girl->Name()}, {"position", GameEvents::Position(*girl)}};
  });
  hanged->SetActive(false);
  FadeScareOut();
  engine::Log::Write("怒ったよ");
  gameUI->ShowMiddleText(foundMessage, kMessageSeconds);
  // A chase that ended faded this source to silence; the warning must be heard.
  playerAudio->volume = 1;
  playerAudio->clip = girlWarning;
  playerAudio->caption = girlWarningCaption;
  playerAudio->Play();
}

// Hatred is kept here: three seconds of looking now leave two for the next figure. A new random
// wait is drawn, and startHating is cleared so that the next figure gets its own delay.
void hang::Vanish() {
  hanged->SetActive(false);
  GameEvents::Emit(*this, "hangedVanished");
  FadeScareOut();
  startHating = false;
  generateInterval = engine::Random::Range(minHangedInterval, maxHangedInterval);
}

void hang::FadeScareOut() {
  engine::Image* picture = scare.Get();
  // The object is switched off only when the fade ends, since switching it off now would cut the
  // fade short.
  ScreenFades::Alpha(GetScene().System<engine::Tweens>(), *picture, 0, kScareFade).OnComplete([picture] {
    picture->Object().SetActive(false);
  });
}

}  // namespace game
