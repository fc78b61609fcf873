/*
 * Builds a jointed figure out of rounded meshes and moves it by poses. The joints form a tree from
 * body to hips, from which the spine and both legs branch; the spine carries the neck, head and
 * arms, so turning a joint carries along whatever hangs below it. Build stores handles to the
 * joints, Stride computes a walking pose from a phase and a gait without touching the figure, and
 * Apply writes a pose to the joints.
 */
#include "content/prefabs/HumanoidFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/prefabs/FigureMeshes.h"
#include "content/prefabs/PropParts.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

void Turn(const engine::Handle<SceneObject>& joint, Vec3 euler) {
  if (joint) joint->SetLocalEulerAngles(euler);
}

}  // namespace

HumanoidFigure HumanoidFigure::Build(SceneObject& root, const FigureShape& s, const FigureLook& look) {
  HumanoidFigure f;
  SceneObject& body = PropParts::Child(root, "Body");
  SceneObject& hips = PropParts::Child(body, "Hips", {0, s.hipHeight, 0});
  SceneObject& spine = PropParts::Child(hips, "Spine");
  // Torso heights count from the hips, not the ground. The rings must rise in order, which needs
  // 1.5 arm radii to stay under 0.3 of torsoTop: for a torso of 0.5, an arm radius below 0.1.
  const float torsoTop = s.shoulderHeight - s.hipHeight;
  // Pelvis, waist, ribs, and shoulders sloping down to meet the arms.
  const float shoulderX = s.shoulderWidth * 0.5f;
  PropParts::Show(
      spine,
      FigureMeshes::Lathe({{-0.1f, 0, 0},
                           {-0.08f, s.waist * 0.85f, s.waist * 0.55f},
                           {0.0f, s.waist * 1.05f, s.waist * 0.62f},
                           {torsoTop * 0.35f, s.waist, s.waist * 0.6f},
                           {torsoTop * 0.7f, s.chest, s.chest * 0.62f, 0.01f},
                           {torsoTop - s.armRadius * 1.5f, std::max(s.chest, shoulderX) * 1.02f, s.chest * 0.58f},
                           {torsoTop, shoulderX * 0.8f, s.chest * 0.5f},
                           {torsoTop + 0.04f, 0.05f, 0.045f},
                           {torsoTop + 0.05f, 0, 0}}),
      look.torso);
  SceneObject& neck = PropParts::Child(spine, "Neck", {0, torsoTop, 0});
  // Hung from 0.02 above the head joint and 0.03 longer than the neck, so it runs into both skull
  // and torso and hides the gap when either turns.
  PropParts::Piece(neck, "NeckMesh", FigureMeshes::Limb(s.neck + 0.03f, 0.045f, 0.05f), look.neck,
                   {0, s.neck + 0.02f, 0});
  SceneObject& head = PropParts::Child(neck, "Head", {0, s.neck, 0.01f});
  const float r = s.headRadius;
  PropParts::Piece(head, "Skull", FigureMeshes::Ellipsoid({r * 0.82f, r * 1.08f, r * 0.95f}), look.face,
                   {0, r * 1.0f, 0.005f});
  // A slot of black sunk into the face: a thin line when shut, a hole when it gapes.
  engine::Material mouthLook;
  mouthLook.color = engine::Color::Black();
  mouthLook.unlit = true;
  // The front of the ellipsoid lies at 0.88 r, while the skull's surface at that height is near
  // 0.82 r, so only a sliver shows. Moving it back would bury it.
  SceneObject& mouth = PropParts::Piece(head, "Mouth", FigureMeshes::Ellipsoid({r * 0.28f, r * 0.14f, r * 0.12f}),
                                        mouthLook, {0, r * 0.45f, r * 0.76f});
  f.body = body;
  f.hips = hips;
  f.spine = spine;
  f.neck = neck;
  f.head = head;
  f.mouth = mouth;

  // The left side lies at -x. Each limb's mesh sits on its own joint and the next joint hangs at
  // its far end, so the lengths in the shape alone set where elbows, knees and feet fall.
  for (const int side : {-1, 1}) {
    const char* tag = side < 0 ? "L" : "R";
    SceneObject& shoulder =
        PropParts::Child(spine, std::string("Shoulder") + tag, {side * shoulderX, torsoTop - s.armRadius, 0});
    PropParts::Show(shoulder, FigureMeshes::Limb(s.upperArm, s.armRadius * 1.15f, s.armRadius * 0.85f), look.upperArm);
    SceneObject& elbow = PropParts::Child(shoulder, std::string("Elbow") + tag, {0, -s.upperArm, 0});
    PropParts::Show(elbow, FigureMeshes::Limb(s.forearm, s.armRadius * 0.85f, s.armRadius * 0.6f), look.forearm);
    SceneObject& hand = PropParts::Child(elbow, std::string("Hand") + tag, {0, -s.forearm, 0});
    // A long, narrow hand with the fingers together, hanging on from the wrist.
    PropParts::Show(hand, FigureMeshes::Limb(s.hand, s.armRadius * 0.75f, s.armRadius * 0.4f, 0.5f), look.hand);

    SceneObject& hip = PropParts::Child(hips, std::string("Hip") + tag, {side * s.hipWidth * 0.5f, 0, 0});
    PropParts::Show(hip, FigureMeshes::Limb(s.thigh, s.legRadius * 1.2f, s.legRadius * 0.8f), look.thigh);
    SceneObject& knee = PropParts::Child(hip, std::string("Knee") + tag, {0, -s.thigh, 0});
    PropParts::Show(knee, FigureMeshes::Limb(s.shin, s.legRadius * 0.8f, s.legRadius * 0.55f), look.shin);
    SceneObject& foot = PropParts::Child(knee, std::string("Foot") + tag, {0, -s.shin, 0});
    // What the thigh and shin leave of the hip height, so their sum must stay below it. For 0.9 -
    // 0.42 - 0.4 the ankle is 0.08 and the sole reaches 0.084 below the foot joint, just under the
    // root's y 0.
    const float ankle = s.hipHeight - s.thigh - s.shin;
    PropParts::Piece(foot, "Sole", FigureMeshes::Ellipsoid({s.legRadius * 0.7f, ankle * 0.6f, s.footLength * 0.5f}),
                     look.foot, {0, -ankle * 0.45f, s.footLength * 0.3f});
    (side < 0 ? f.shoulderL : f.shoulderR) = shoulder;
    (side < 0 ? f.elbowL : f.elbowR) = elbow;
    (side < 0 ? f.hipL : f.hipR) = hip;
    (side < 0 ? f.kneeL : f.kneeR) = knee;
    (side < 0 ? f.footL : f.footR) = foot;
  }
  return f;
}

// Sets each joint outright instead of adding to it, so the previous pose leaves no trace and
// applying one twice changes nothing. Missing joints are passed over.
void HumanoidFigure::Apply(const FigurePose& pose) const {
  if (body) body->SetLocalPosition(pose.body);
  Turn(body, pose.bodyTurn);
  Turn(hips, pose.hips);
  Turn(spine, pose.spine);
  Turn(neck, pose.neck);
  Turn(head, pose.head);
  Turn(shoulderL, pose.shoulderL);
  Turn(shoulderR, pose.shoulderR);
  Turn(elbowL, pose.elbowL);
  Turn(elbowR, pose.elbowR);
  Turn(hipL, pose.hipL);
  Turn(hipR, pose.hipR);
  Turn(kneeL, pose.kneeL);
  Turn(kneeR, pose.kneeR);
  Turn(footL, pose.footL);
  Turn(footR, pose.footR);
  // The mouth scales from 0.3 high when shut (0) to 2.5 high and 1.2 wide when fully open (1).
  if (mouth) mouth->SetLocalScale({1 + pose.mouth * 0.2f, 0.3f + pose.mouth * 2.2f, 1});
}

// A phase of 1 is a full cycle of two steps. At 0.25 the left leg is furthest forward, at 0.75 the
// right, and the body dips lowest at both, since the bob uses the absolute swing.
FigurePose HumanoidFigure::Stride(float phase, const Gait& g) {
  const float a = kTau * phase;
  const float swing = std::sin(a);
  // A knee folds while its leg swings through, i.e. while the leg moves forward.
  const auto fold = [&g](float forwardSpeed) { return 6 + g.kneeFold * std::pow(std::max(0.0f, forwardSpeed), 1.5f); };
  FigurePose p;
  p.body = {0, -g.bob * std::abs(swing), 0};
  p.hips = {0, g.twist * swing, 0};
  // The spine turns back more than the hips turn, and the head makes up most of the difference:
  // for a twist of 10 at full swing, 10 - 14 + 6 leaves the head at 2.
  p.spine = {g.lean, -g.twist * 1.4f * swing, 0};
  p.head = {g.lean * -0.4f, g.twist * 0.6f * swing, 0};
  p.hipL = {-g.legSwing * swing, 0, 0};
  p.hipR = {g.legSwing * swing, 0, 0};
  p.kneeL = {fold(std::cos(a)), 0, 0};
  p.kneeR = {fold(-std::cos(a)), 0, 0};
  // Reads the hip and knee angles set just above, so it must follow them.
  p.footL = {-p.hipL.x * 0.3f - p.kneeL.x * 0.4f, 0, 0};
  p.footR = {-p.hipR.x * 0.3f - p.kneeR.x * 0.4f, 0, 0};
  // Each arm swings with the opposite leg.
  p.shoulderL = {g.armSwing * swing, 0, -5};
  p.shoulderR = {-g.armSwing * swing, 0, 5};
  // The elbow bends up to half as much again while its arm is in front.
  p.elbowL = {-g.elbowFold - g.elbowFold * 0.5f * std::max(0.0f, -swing), 0, 0};
  p.elbowR = {-g.elbowFold - g.elbowFold * 0.5f * std::max(0.0f, swing), 0, 0};
  return p;
}

}  // namespace content
