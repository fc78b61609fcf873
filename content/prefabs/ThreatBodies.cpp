/*
 * Builds the bodies of the four threats onto roots the caller hands in, with the states that move
 * them and, for all but the hanged girl, the camera that watches the kill. Each builder picks
 * proportions and materials, has HumanoidFigure::Build make the jointed figure, hangs loose cloth
 * or hair on its joints and adds states to the root's Animator. A playing state turns its time
 * into a FigurePose through ThreatMotions and applies it to those joints. The figure has to come
 * first, because hair, cloth and states all attach to its joints. Nothing is kept here between
 * calls: each state carries its own copy of the figure.
 */
#include "content/prefabs/ThreatBodies.h"

#include <cmath>

#include "content/prefabs/FigureMeshes.h"
#include "content/prefabs/HumanoidFigure.h"
#include "content/prefabs/PropMeshes.h"
#include "content/prefabs/PropParts.h"
#include "content/prefabs/ThreatMotions.h"
#include "content/textures/TextureBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/GameLayers.h"

namespace content {

namespace {

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::Vec3;

// Nearly matt, so that a torch leaves no sheen on fabric or hair. Open sheets such as hair, skirt
// and coat tails pass doubleSided, because their inner face shows past the edge; closed limbs
// don't need it.
Material Cloth(engine::TextureRef texture, Color color, bool doubleSided = false) {
  Material m = PropParts::Lit(std::move(texture), color);
  m.specular = 0.02f;
  m.doubleSided = doubleSided;
  return m;
}

// Pale skin keeps a breath of its own light, so that a face shows a moment before the torch finds it.
Material Skin(engine::TextureRef texture, Color color, float glow = 0.012f) {
  Material m = PropParts::Lit(std::move(texture), color);
  m.specular = 0.15f;
  // Blue gets a tenth more than red and green, which keeps the glow cold: the default 0.012 gives
  // 0.0132 in blue.
  m.emission = {glow, glow, glow * 1.1f, 1};
  return m;
}

// The figure's own view of the kill, from `at` toward `lookAt` (the root's space).
void KillCamera(SceneObject& root, Vec3 at, Vec3 lookAt) {
  // Made inactive before the camera, listener and light are added, so none of them takes effect
  // while the body is being built. As a child of the root it keeps its framing wherever the threat
  // stands and however it is turned.
  SceneObject& eye = PropParts::InactiveChild(root, "MainCamera", at, PropMeshes::LookAngles(at, lookAt));
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.depth = 1;
  // The lunge brings the face and hands close to the eye, and a larger near distance would cut
  // them open.
  camera.nearClip = 0.03f;
  camera.farClip = 40;
  camera.fieldOfView = 62;
  eye.AddComponent<engine::AudioListener>();
  // The victim's torch, still in her hand: colder and dimmer now, enough to see the face coming.
  auto& light = eye.AddComponent<engine::Light>();
  light.type = engine::LightType::Spot;
  light.color = {0.8f, 0.85f, 1.0f, 1};
  light.intensity = 0.9f;
  // Well past the figure, which the kill cameras here watch from 1.05 to 1.9 in front of the root.
  light.range = 6;
  light.spotAngle = 80;
}

// Reuses an animator the root already carries, so that the states land on the one its other
// components would find and not on a second.
engine::Animator& AnimatorOn(SceneObject& root) {
  auto* animator = root.GetComponent<engine::Animator>();
  return animator ? *animator : root.AddComponent<engine::Animator>();
}

using PoseOf = FigurePose (*)(float);

// The figure is captured by value, so the motion outlives the builder's local variable. Only poses
// that depend on time alone fit PoseOf; HangLimp also hands back a swing, so Hanged writes its own
// motion.
engine::Animator::Motion Posing(const HumanoidFigure& figure, PoseOf pose) {
  return [figure, pose](SceneObject&, float t) { figure.Apply(pose(t)); };
}

// Long black hair from the crown: down the back and over the shoulders, and when `overFace`, over the
// face as well, as it falls when the head hangs.
void LongHair(const HumanoidFigure& figure, const FigureShape& shape, TextureBank& textures, bool overFace) {
  const Material hair = Cloth(textures.Get("hair"), Color::White(), true);
  const float r = shape.headRadius;
  // Hung on the head joint, so the hair follows each nod and turn without a pose of its own. For
  // the girl's head radius of 0.1 the crown lies 0.205 above that joint.
  SceneObject& crown = PropParts::Child(*figure.head, "Hair", {0, r * 2.05f, -0.005f});
  PropParts::Piece(crown, "Back", FigureMeshes::Drape(60, 300, r * 0.4f, r * 1.75f, 0.72f, 0.12f, 31), hair);
  if (overFace) {
    // Angles run round the head with 0 at the face. The back covers 60 to 300, so a front of -75
    // to 75 overlaps it by 15 degrees on each side and leaves no gap. The side strands below stop
    // at -50 and 50 instead, which leaves 100 degrees open for the face.
    PropParts::Piece(crown, "Front", FigureMeshes::Drape(-75, 75, r * 0.4f, r * 1.5f, 0.62f, 0.1f, 32), hair);
  } else {
    // Strands on both sides of the face, framing it.
    PropParts::Piece(crown, "Left", FigureMeshes::Drape(-120, -50, r * 0.4f, r * 1.6f, 0.55f, 0.1f, 33), hair);
    PropParts::Piece(crown, "Right", FigureMeshes::Drape(50, 120, r * 0.4f, r * 1.6f, 0.55f, 0.1f, 34), hair);
  }
}

// Shared by the running and the hanged girl. The hip height is thigh plus shin and a little for
// the foot, 0.34 + 0.32 + 0.06 = 0.72, so a change to one leg length needs the same change to
// hipHeight or the feet leave the floor.
FigureShape GirlShape() {
  return {.hipHeight = 0.72f,
          .shoulderHeight = 1.16f,
          .shoulderWidth = 0.29f,
          .hipWidth = 0.14f,
          .chest = 0.125f,
          .waist = 0.105f,
          .neck = 0.08f,
          .headRadius = 0.1f,
          .upperArm = 0.24f,
          .forearm = 0.21f,
          .hand = 0.12f,
          .armRadius = 0.032f,
          .thigh = 0.34f,
          .shin = 0.32f,
          .legRadius = 0.05f,
          .footLength = 0.2f};
}

// The girl in her white dress, barefoot, as she runs and as she hangs.
HumanoidFigure GirlFigure(SceneObject& under, TextureBank& textures, bool hairOverFace) {
  // Hanged calls GirlShape as well, to measure where the neck ends; a figure built here from other
  // proportions would no longer meet the noose.
  const FigureShape shape = GirlShape();
  const Material skin = Skin(nullptr, {0.8f, 0.82f, 0.86f, 1});
  const Material dress = Cloth(textures.Get("dressCloth"), Color::White());
  const FigureLook look{.torso = dress,
                        .upperArm = dress,
                        .forearm = skin,
                        .hand = skin,
                        .thigh = skin,
                        .shin = skin,
                        .foot = skin,
                        .neck = skin,
                        .face = Skin(textures.Get("girlFace"), Color::White(), 0.02f)};
  HumanoidFigure figure = HumanoidFigure::Build(under, shape, look);
  // The skirt falls from the waist to below the knees, its hem torn.
  PropParts::Piece(*figure.hips, "Skirt", FigureMeshes::Drape(-180, 180, shape.waist * 1.1f, 0.2f, 0.5f, 0.06f, 35),
                   Cloth(textures.Get("dressCloth"), Color::White(), true), {0, 0.1f, 0});
  LongHair(figure, shape, textures, hairOverFace);
  return figure;
}

}  // namespace

void ThreatBodies::StrangeGuy(SceneObject& root, TextureBank& textures) {
  const FigureShape shape{.hipHeight = 0.98f,
                          .shoulderHeight = 1.58f,
                          .shoulderWidth = 0.42f,
                          .hipWidth = 0.2f,
                          .chest = 0.19f,
                          .waist = 0.16f,
                          .neck = 0.1f,
                          .headRadius = 0.125f,
                          .upperArm = 0.34f,
                          .forearm = 0.31f,
                          .hand = 0.17f,
                          .armRadius = 0.05f,
                          .thigh = 0.46f,
                          .shin = 0.44f,
                          .legRadius = 0.072f,
                          .footLength = 0.28f};
  const Material coat = Cloth(textures.Get("coatCloth"), Color::White());
  const Material trousers = Cloth(textures.Get("coatCloth"), {0.55f, 0.55f, 0.6f, 1});
  const Material hands = Skin(nullptr, {0.72f, 0.7f, 0.66f, 1});
  const FigureLook look{.torso = coat,
                        .upperArm = coat,
                        .forearm = coat,
                        .hand = hands,
                        .thigh = trousers,
                        .shin = trousers,
                        .foot = Cloth(nullptr, {0.05f, 0.05f, 0.05f, 1}),
                        .neck = hands,
                        .face = Skin(textures.Get("paleFace"), Color::White(), 0.015f)};
  const HumanoidFigure figure = HumanoidFigure::Build(root, shape, look);
  // The coat's tails hang from the waist to below the knees, open at the front where the legs stride out;
  // its collar stands up round the neck.
  PropParts::Piece(*figure.hips, "CoatTails", FigureMeshes::Drape(28, 332, 0.19f, 0.09f, 0.62f, 0.03f, 36),
                   Cloth(textures.Get("coatCloth"), Color::White(), true), {0, 0.08f, -0.01f});
  // The offset is in the spine's space, so the hip height is taken off the shoulder height: 1.58 -
  // 0.98 + 0.11 = 0.71.
  PropParts::Piece(*figure.spine, "Collar", FigureMeshes::Drape(-150, 150, 0.07f, 0.06f, 0.14f, 0.01f, 37),
                   Cloth(textures.Get("coatCloth"), Color::White(), true),
                   {0, shape.shoulderHeight - shape.hipHeight + 0.11f, -0.01f});

  auto& animator = AnimatorOn(root);
  // Walk and run loop over one stride cycle, while the kill and the turn play once. The kill
  // reaches its full stretch after 0.35 and from then on only trembles.
  animator.AddState("HumanoidWalk", true, ThreatMotions::kWalkCycle, Posing(figure, &ThreatMotions::ManWalk));
  animator.AddState("HumanoidRun", true, ThreatMotions::kRunCycle, Posing(figure, &ThreatMotions::ManRun));
  animator.AddState("killPlayer", false, ThreatMotions::kKillLength, Posing(figure, &ThreatMotions::ManKill));
  animator.AddState("turnSlow", false, ThreatMotions::kTurnLength, Posing(figure, &ThreatMotions::ManTurn));
  // The eye must stay clear of the lunge: ManKill carries the body 0.5 forward and leans the spine
  // 20 degrees on top, toward an eye 1.32 away. A longer lunge needs a camera further out.
  KillCamera(root, {0, 1.74f, 1.32f}, {0, 1.72f, 0});
  // Sets the first state's opening pose at once, so the figure doesn't stand with unposed joints
  // until the animator first runs.
  figure.Apply(ThreatMotions::ManWalk(0));
}

void ThreatBodies::Girl(SceneObject& root, TextureBank& textures) {
  const HumanoidFigure figure = GirlFigure(root, textures, false);
  auto& animator = AnimatorOn(root);
  animator.AddState("HumanoidRun", true, ThreatMotions::kGirlRunCycle, Posing(figure, &ThreatMotions::GirlRun));
  animator.AddState("GirlKillPlayer", false, ThreatMotions::kGirlKillLength, Posing(figure, &ThreatMotions::GirlKill));
  // Nearer and lower than the man's, to suit her height. The eye looks slightly up because
  // GirlKill lifts the body by 0.12 as it springs 0.45 forward.
  KillCamera(root, {0, 1.3f, 1.05f}, {0, 1.33f, 0});
  figure.Apply(ThreatMotions::GirlRun(0));
}

void ThreatBodies::Hanged(SceneObject& root, TextureBank& textures) {
  constexpr float kRope = 2.55f;
  const FigureShape shape = GirlShape();
  // Sway and facing sit on separate objects, Swing and Figure, because each is set outright on
  // every update; on a single object one would overwrite the other.
  SceneObject& swing = PropParts::Child(root, "Swing");
  PropParts::Piece(swing, "Rope", FigureMeshes::Limb(kRope, 0.016f, 0.016f),
                   Cloth(textures.Get("rope"), Color::White()));
  PropParts::Piece(swing, "Knot", FigureMeshes::Ellipsoid({0.045f, 0.06f, 0.04f}, 10),
                   Cloth(textures.Get("rope"), Color::White()), {0, -kRope + 0.02f, -0.06f});
  // The noose holds her under the jaw: the neck's top hangs at the rope's end.
  const float neckTop = shape.shoulderHeight + shape.neck;
  // With a neck top of 1.16 + 0.08 = 1.24 the figure's origin lies at -2.55 - 1.24 + 0.04 = -3.75.
  // That puts the neck top at -2.51, 0.04 above the rope's end and inside the knot. The -90 turn
  // holds only until the hang state first sees a camera.
  SceneObject& hung = PropParts::Child(swing, "Figure", {0, -kRope - neckTop + 0.04f, 0}, {0, -90, 0});
  const HumanoidFigure figure = GirlFigure(hung, textures, true);

  auto& animator = AnimatorOn(root);
  // Whichever way the root is turned, she hangs facing whoever is looking, the twist swinging her to and fro
  // about that.
  animator.AddState("hang", true, ThreatMotions::kHangLength,
                    [figure, swing = engine::Handle<SceneObject>(swing), hung = engine::Handle<SceneObject>(hung)](
                        SceneObject& self, float t) {
                      // Filled by HangLimp, which returns the limbs' pose and hands the rope's
                      // swing back through this argument.
                      Vec3 sway(0);
                      figure.Apply(ThreatMotions::HangLimp(t, sway));
                      if (swing) swing->SetLocalEulerAngles(sway);
                      const engine::Camera* viewer = engine::Camera::Active(self.GetScene());
                      // With no active camera she still sways, since pose and swing are already
                      // set, and keeps her last heading.
                      if (!viewer || !hung) return;
                      // Taking the viewer into the root's space cancels the root's own turn. The
                      // figure faces +z, so a viewer at x 2, z 0 gives 90 degrees and one at x 0,
                      // z 2 gives 0.
                      const Vec3 seen = self.InverseTransformPoint(viewer->Object().Position());
                      // A viewer within 0.001 of the rope's axis gives no usable direction, so the
                      // last heading stays and she doesn't spin.
                      if (seen.x * seen.x + seen.z * seen.z > 1e-6f)
                        hung->SetLocalEulerAngles({0, glm::degrees(std::atan2(seen.x, seen.z)), 0});
                    });
  Vec3 sway(0);
  figure.Apply(ThreatMotions::HangLimp(0, sway));

  root.SetLayer(game::GameLayers::kHanged);
  auto& sight = root.AddComponent<engine::BoxCollider>();
  // A trigger can be found by a sight ray without blocking anyone who walks through it.
  sight.isTrigger = true;
  // From the pivot down past her toes, and 1.4 out all round: a viewer's ray toward the pivot climbs
  // steeply and would reach the ceiling before it passed the body itself.
  const float depth = kRope + neckTop + 0.2f;
  // The box hangs from the pivot: its depth is 2.55 + 1.24 + 0.2 = 3.99, so a centre at -1.995
  // puts its top at the root and its bottom 0.24 below the figure's origin, room for the pointed
  // toes.
  sight.center = {0, -depth * 0.5f, 0};
  sight.size = {2.8f, depth, 2.8f};
}

void ThreatBodies::Skinny(SceneObject& root, TextureBank& textures) {
  // The height counts on the head's stretch below: 2.1 to the shoulders, 0.22 of neck and 2 *
  // 0.105 * 1.3 = 0.273 of skull make about 2.6.
  const FigureShape shape{.hipHeight = 1.36f,
                          .shoulderHeight = 2.1f,
                          .shoulderWidth = 0.34f,
                          .hipWidth = 0.15f,
                          .chest = 0.125f,
                          .waist = 0.085f,
                          .neck = 0.22f,
                          .headRadius = 0.105f,
                          .upperArm = 0.52f,
                          .forearm = 0.5f,
                          .hand = 0.24f,
                          .armRadius = 0.03f,
                          .thigh = 0.66f,
                          .shin = 0.62f,
                          .legRadius = 0.042f,
                          .footLength = 0.3f};
  // Half the default glow, so that it stays darker than the other figures until light falls on it.
  const Material hide = Skin(textures.Get("greySkin"), {0.7f, 0.7f, 0.7f, 1}, 0.006f);
  const FigureLook look{.torso = Skin(textures.Get("starvedTorso"), {0.7f, 0.7f, 0.7f, 1}, 0.006f),
                        .upperArm = hide,
                        .forearm = hide,
                        .hand = hide,
                        .thigh = hide,
                        .shin = hide,
                        .foot = hide,
                        .neck = hide,
                        .face = Skin(textures.Get("blankFace"), Color::White(), 0.006f)};
  const HumanoidFigure figure = HumanoidFigure::Build(root, shape, look);
  // A long skull.
  figure.head->SetLocalScale({0.95f, 1.3f, 1.05f});

  auto& animator = AnimatorOn(root);
  animator.AddState("SkinnyIdle", true, ThreatMotions::kSkinnyIdleLength, Posing(figure, &ThreatMotions::SkinnyIdle));
  animator.AddState("SkinnyKillPlayer", false, ThreatMotions::kSkinnyKillLength,
                    Posing(figure, &ThreatMotions::SkinnyKill));
  // The eye is low and looks up about 20 degrees. It aims 0.5 in front of the root because
  // SkinnyKill folds the spine to 48 degrees, which brings the head forward and down over the
  // victim.
  KillCamera(root, {0, 1.5f, 1.9f}, {0, 2.0f, 0.5f});
  figure.Apply(ThreatMotions::SkinnyIdle(0));
}

}  // namespace content
