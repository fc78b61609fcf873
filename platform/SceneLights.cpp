/*
 * Ranks the scene's live lights by brightness and closeness, keeps the strongest, and lays them
 * out in slot arrays ready to upload as shader uniforms. Gather rebuilds the kinds, the reaches
 * and the vec4 arrays together, so it runs before a frame's queries and uploads. KindList and
 * KindCode describe the slots, padding included, and choose the shader variant. Reaches,
 * ShadowSpot and AllNear look at gathered lights alone, so before the first Gather they find none.
 */
#include "platform/SceneLights.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "platform/Gl.h"
#include "platform/GlProgram.h"

namespace platform {

namespace {

using engine::Vec3;
using engine::Vec4;

// How far beyond a spot's cone its faint spill reaches, as a multiple of the half angle.
constexpr float kSpillWidth = 1.6f;

Vec3 Squared(const engine::Color& c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }

char Kind(engine::LightType type) {
  return type == engine::LightType::Spot ? '0' : type == engine::LightType::Point ? '1' : '2';
}

}  // namespace

SceneLights::SceneLights() : kinds_{'0'} {}

void SceneLights::Gather(const engine::Scene& scene, const Vec3& viewPosition) {
  std::vector<Candidate>& candidates = candidates_;
  candidates.clear();
  scene.Live<engine::Light>().ForEach([&](const engine::Light& light) {
    if (light.intensity <= 0) return;
    const float distance = glm::length(light.Object().Position() - viewPosition);
    // A range of 10 seen from 4 units away scores twice the intensity; the large constant lifts
    // directional lights above ordinary nearby ones.
    const float reach = light.type == engine::LightType::Directional ? 1e6f : light.range / (1 + distance);
    candidates.push_back({&light, light.intensity * reach});
  });
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  count_ = std::min<int>(static_cast<int>(candidates.size()), kMaxLights);
  // By kind, the brighter first within one: what a stable sort by kind keeps, without its buffer.
  std::sort(candidates.begin(), candidates.begin() + count_, [](const Candidate& a, const Candidate& b) {
    // ShadowSpot looks only at slot 0, so it finds a spot only when this order puts one first.
    return a.light->type != b.light->type ? a.light->type < b.light->type : a.score > b.score;
  });
  kinds_.clear();
  reaches_.clear();
  for (int i = 0; i < count_; ++i) {
    const engine::Light& light = *candidates[static_cast<std::size_t>(i)].light;
    const engine::SceneObject& object = light.Object();
    const float range = std::max(0.01f, light.range);
    const float half = std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f;
    const float spill = std::min(89.0f, half * kSpillWidth);
    const float cosHalf = std::cos(glm::radians(half));
    const float cosSpill = std::cos(glm::radians(spill));
    kinds_.push_back(Kind(light.type));
    position_[i] = Vec4(object.Position(), 1.0f / (range * range));
    direction_[i] = Vec4(object.Forward(), 0);
    color_[i] = Vec4(Squared(light.color) * light.intensity, 0);
    // A spotAngle of 60 gives a half angle of 30 and a spill of 48 degrees: cosines 0.866 and
    // 0.669, inverse spans about 7.5 and 5.1. The clamps above keep both divisors positive.
    cone_[i] = Vec4(cosHalf, 1.0f / (1.0f - cosHalf), cosSpill, 1.0f / std::max(0.001f, cosHalf - cosSpill));
    const bool spot = light.type == engine::LightType::Spot;
    reaches_.push_back({object.Position(), object.Forward(), range, spot ? glm::radians(spill) : 0.0f,
                        light.type == engine::LightType::Directional});
  }
  // Rounds up to a power of two: 3 lights take 4 slots, 5 take 8, none take 0. As kMaxLights is
  // itself a power of two, the arrays cannot overflow.
  int slots = count_ > 0 ? 1 : 0;
  while (slots < count_) slots *= 2;
  // Padding adds no light because its colour is zero, and it gets no entry in reaches_, so culling
  // never counts it.
  for (int i = count_; i < slots; ++i) {
    kinds_.push_back('1');
    position_[i] = Vec4(viewPosition, 1);
    direction_[i] = Vec4(0, 0, 1, 0);
    color_[i] = Vec4(0);
    cone_[i] = Vec4(0, 1, 0, 1);
  }
}

std::string SceneLights::KindList() const {
  std::string list;
  for (const char kind : kinds_) {
    if (!list.empty()) list += ',';
    list += kind;
  }
  return list;
}

std::uint32_t SceneLights::KindCode() const {
  // Two bits a slot, each kind written one higher so that a shorter list never reads as a longer one.
  std::uint32_t code = 0;
  // The list "0,1" becomes 1 * 4 + 2 = 6. Eight slots fill 16 bits.
  for (const char kind : kinds_) code = code * 4 + static_cast<std::uint32_t>(kind - '0' + 1);
  return code;
}

void SceneLights::SetUniforms(GlProgram& program) const {
  const auto slots = static_cast<GLsizei>(Slots());
  if (slots == 0) return;
  glUniform4fv(program.Uniform("uLightPosition"), slots, &position_[0].x);
  glUniform4fv(program.Uniform("uLightDirection"), slots, &direction_[0].x);
  glUniform4fv(program.Uniform("uLightColor"), slots, &color_[0].x);
  glUniform4fv(program.Uniform("uLightCone"), slots, &cone_[0].x);
}

bool SceneLights::Reaches(const Vec3& center, float radius) const {
  for (const Reach& reach : reaches_) {
    if (reach.directional) return true;
    const Vec3 toCenter = center - reach.position;
    const float distance = glm::length(toCenter);
    if (distance - radius > reach.range) continue;
    if (reach.angle <= 0 || distance <= radius) return true;
    // The sphere widens the cone by the angle it covers as seen from the light: radius 1 at
    // distance 2 adds 30 degrees. The return above guarantees distance > radius, so neither
    // division nor asin can fail.
    const float fromAxis = std::acos(std::clamp(glm::dot(toCenter, reach.direction) / distance, -1.0f, 1.0f));
    if (fromAxis - std::asin(radius / distance) <= reach.angle) return true;
  }
  return false;
}

bool SceneLights::ShadowSpot(Vec3& position, Vec3& direction, float& coneDegrees, float& range) const {
  if (count_ == 0 || kinds_[0] != '0') return false;
  const Reach& spot = reaches_[0];
  position = spot.position;
  direction = spot.direction;
  coneDegrees = glm::degrees(spot.angle) * 2;
  range = spot.range;
  return true;
}

// True when no light was gathered, as all_of is for an empty list.
bool SceneLights::AllNear(const Vec3& point, float distance) const {
  return std::all_of(reaches_.begin(), reaches_.end(), [&](const Reach& reach) {
    return !reach.directional && glm::length(reach.position - point) <= distance;
  });
}

}  // namespace platform
