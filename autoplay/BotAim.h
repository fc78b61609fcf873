#pragma once

#include "engine/core/Math.h"

namespace autoplay {

// Where the view points, in the terms a look drag changes: yaw about the world's up (0 along +z, 90 along
// +x) and pitch (positive looks down), both in degrees.
struct ViewAngles {
  float yaw = 0;
  float pitch = 0;
};

ViewAngles AnglesOf(const engine::Vec3& direction);
// The signed turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
// The look drag in pixels for one frame that turns the view by (yaw, pitch) degrees, each turn held to
// maxDegrees. The look turns by pixels × degreesPerPixel: dragging right turns right, dragging up looks up.
// Zero when the look turns nothing per pixel.
engine::Vec2 DragFor(ViewAngles turn, float degreesPerPixel, float maxDegrees);
// A direction on the ground in the stick's terms: x to the view's right, y ahead, for a view of this yaw.
engine::Vec2 StickFor(const engine::Vec3& worldDirection, float viewYaw);

}  // namespace autoplay
