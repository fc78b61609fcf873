#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace content {

// Sizes of a standing figure, in metres from the soles up; it faces +z with its left hand at -x.
struct FigureShape {
  float hipHeight = 0.95f;  // the hip joints
  float shoulderHeight = 1.55f;
  float shoulderWidth = 0.44f;  // between the shoulder joints
  float hipWidth = 0.2f;        // between the hip joints
  float chest = 0.19f;          // half-width of the chest; its depth is 0.6 of it
  float waist = 0.15f;
  float neck = 0.1f;  // from the shoulders to the base of the skull
  float headRadius = 0.12f;
  float upperArm = 0.32f, forearm = 0.29f, hand = 0.16f, armRadius = 0.05f;
  float thigh = 0.45f, shin = 0.43f, legRadius = 0.075f;
  float footLength = 0.26f;
};

// What each part of a figure is made of.
struct FigureLook {
  engine::Material torso, upperArm, forearm, hand, thigh, shin, foot, neck, face;
};

// Joint angles (Euler degrees about each joint's own axes) and the body's offset. Limbs hang along -y
// from their joints: a negative x swings a limb forward, a positive x on a knee folds the shin back, a
// negative x on an elbow folds the forearm forward. A positive x on the spine or the head bends forward.
struct FigurePose {
  engine::Vec3 body{0};      // offset of the whole figure: the bob of a gait, a lunge
  engine::Vec3 bodyTurn{0};  // turn of the whole figure about its feet
  engine::Vec3 hips{0}, spine{0}, neck{0}, head{0};
  engine::Vec3 shoulderL{0}, shoulderR{0}, elbowL{0}, elbowR{0};
  engine::Vec3 hipL{0}, hipR{0}, kneeL{0}, kneeR{0}, footL{0}, footR{0};
  float mouth = 0;  // 0 shut, 1 gaping
};

// The jointed figure under a root: "Body/Hips/Spine/Neck/Head", "…/Spine/ShoulderL/ElbowL/HandL",
// "Body/Hips/HipL/KneeL/FootL" and the same on the right, each joint carrying its rounded part. Clothes
// and hair are added onto the joints by whoever builds the figure.
class HumanoidFigure {
 public:
  static HumanoidFigure Build(engine::SceneObject& root, const FigureShape& shape, const FigureLook& look);

  void Apply(const FigurePose& pose) const;

  // A gait with its cycle as phase 0..1 (two steps): how far limbs swing, how far the knees and elbows
  // fold, the forward lean, the bob.
  struct Gait {
    float legSwing = 22, kneeFold = 35, armSwing = 16, elbowFold = 12, lean = 4, bob = 0.035f, twist = 4;
  };
  static FigurePose Stride(float phase, const Gait& gait);

  engine::Handle<engine::SceneObject> body, hips, spine, neck, head, mouth;
  engine::Handle<engine::SceneObject> shoulderL, shoulderR, elbowL, elbowR, hipL, hipR, kneeL, kneeR, footL, footR;
};

}  // namespace content
