#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Light;
class Scene;
}  // namespace engine

namespace platform {

class GlProgram;

// The frame's lights as the lit shader takes them: the eight that matter most to the view, ordered by
// kind so that frames with the same lights share one shader variant, and padded with black point
// lights to the variant's number of slots (1, 2, 4 or 8).
class SceneLights {
 public:
  static constexpr int kMaxLights = 8;

  // Before the first gather: a frame with one spot light, the player's torch.
  SceneLights();
  void Gather(const engine::Scene& scene, const engine::Vec3& viewPosition);

  int Count() const { return count_; }
  int Slots() const { return static_cast<int>(kinds_.size()); }
  // "0,1,1,1": the kinds of the slots (0 spot, 1 point, 2 directional), for the shader's defines.
  std::string KindList() const;
  // The same kinds as one number, distinct for every list (a cheap key, made without allocating).
  std::uint32_t KindCode() const;
  void SetUniforms(GlProgram& program) const;

  // Whether a sphere can receive any of the lights (a directional one reaches everything).
  bool Reaches(const engine::Vec3& center, float radius) const;
  // The first light when it is a spot, the one that casts shadows: where it is, where it points, the
  // full angle its light reaches (spill included, degrees) and its range. False when there is none.
  bool ShadowSpot(engine::Vec3& position, engine::Vec3& direction, float& coneDegrees, float& range) const;
  // Whether every light is a spot or point light within distance of the point.
  bool AllNear(const engine::Vec3& point, float distance) const;

 private:
  struct Reach {
    engine::Vec3 position{0};
    engine::Vec3 direction{0, 0, 1};
    float range = 0;
    float angle = 0;  // radians from the axis to the edge of a spot's spill; 0 for a point light
    bool directional = false;
  };

  struct Candidate {
    const engine::Light* light;
    float score;
  };

  int count_ = 0;
  std::vector<Candidate> candidates_;  // kept from frame to frame to spare an allocation
  std::vector<char> kinds_;
  std::vector<Reach> reaches_;
  engine::Vec4 position_[kMaxLights];   // xyz, w = 1 / range squared
  engine::Vec4 direction_[kMaxLights];  // xyz
  engine::Vec4 color_[kMaxLights];      // rgb x intensity, squared
  engine::Vec4 cone_[kMaxLights];       // cosines of the half angle and of the spill's edge, and their spans
};

}  // namespace platform
