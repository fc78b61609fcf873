#include "platform/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "platform/GlMeshCache.h"
#include "platform/GlTextureCache.h"
#include "platform/SceneShaders.h"

namespace platform {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

engine::MeshRef MakeQuad() {
  // Facing -z like a decal, wound clockwise as seen from the front.
  auto quad = std::make_shared<engine::Mesh>();
  quad->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  quad->normals.assign(4, Vec3(0, 0, -1));
  quad->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad->indices = {0, 2, 1, 0, 3, 2};
  return quad;
}

Vec3 Squared(const Color& c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }

float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

SceneRenderer::SceneRenderer(GlMeshCache& meshes, GlTextureCache& textures)
    : meshes_(meshes),
      textures_(textures),
      mask_("outline mask", shaders::kLitVertex, shaders::kMaskFragment),
      lines_("lines", shaders::kLineVertex, shaders::kLineFragment),
      quad_(MakeQuad()) {
  glGenVertexArrays(1, &lineArray_);
  glBindVertexArray(lineArray_);
  glGenBuffers(1, &lineBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glEnableVertexAttribArray(GlMeshCache::kPosition);
  glVertexAttribPointer(GlMeshCache::kPosition, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(GlMeshCache::kColor);
  glVertexAttribPointer(GlMeshCache::kColor, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  // The usual case, the player's light alone, is ready before the first frame.
  lightTypes_ = "0";
  for (const bool detail : {true, false}) {
    Lit(false, detail);
    Lit(true, detail);
  }
}

int SceneRenderer::LightSlots(int lights) {
  if (lights <= 0) return 0;
  int slots = 1;
  while (slots < lights) slots *= 2;
  return std::min(slots, shaders::kMaxLights);
}

GlProgram& SceneRenderer::Lit(bool blended, bool detail, bool liquid) {
  const std::string key = std::string(blended ? "b" : "o") + (detail ? "d" : "p") + (liquid ? "l" : "s") + lightTypes_;
  std::unique_ptr<GlProgram>& program = lit_[key];
  if (!program) {
    // One slot per kind listed: "0,1" is two slots.
    const int slots = lightTypes_.empty() ? 0 : static_cast<int>(std::count(lightTypes_.begin(), lightTypes_.end(), ',')) + 1;
    std::string defines = "#define LIGHTS " + std::to_string(slots) + "\n";
    if (slots > 0) defines += "#define LIGHT_TYPES " + lightTypes_ + "\n";
    if (blended) defines += "#define BLENDED\n";
    if (detail) defines += "#define DETAIL\n";
    if (liquid) defines += "#define LIQUID\n";
    program = std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment, defines);
  }
  return *program;
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &lineBuffer_);
  glDeleteVertexArrays(1, &lineArray_);
}

SceneView SceneRenderer::ViewFrom(const engine::Camera& camera, int width, int height) {
  SceneView view;
  view.width = std::max(1, width);
  view.height = std::max(1, height);
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix(static_cast<float>(view.width) / static_cast<float>(view.height));
  view.viewProjection = view.projection * view.view;
  view.position = camera.Object().Position();
  view.forward = camera.Object().Forward();
  view.rotation = camera.Object().Rotation();
  return view;
}

bool SceneRenderer::Visible(const Vec3& center, float radius, const SceneView& view) const {
  for (const Vec4& plane : frustum_) {
    if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
  }
  return glm::length(center - view.position) - radius < cullDistance_;
}

bool SceneRenderer::InLight(const Vec3& center, float radius) const {
  for (const LightReach& reach : reaches_) {
    const Vec3 toCenter = center - reach.position;
    const float distance = glm::length(toCenter);
    if (distance - radius > reach.range) continue;
    if (reach.angle <= 0 || distance <= radius) return true;
    const float fromAxis = std::acos(std::clamp(glm::dot(toCenter, reach.direction) / distance, -1.0f, 1.0f));
    if (fromAxis - std::asin(radius / distance) <= reach.angle) return true;
  }
  return false;
}

void SceneRenderer::DecideDarkCull(const engine::Scene& scene, const SceneView& view,
                                   const engine::RenderSettings& settings, const Color& clear) {
  auto black = [](const Color& c) { return c.r <= 0 && c.g <= 0 && c.b <= 0; };
  darkCull_ = black(settings.ambientLight) && black(settings.fogColor) && black(clear) &&
              static_cast<int>(reaches_.size()) == lightCount_;
  for (const LightReach& reach : reaches_) {
    if (glm::length(reach.position - view.position) > 0.5f) darkCull_ = false;
  }
  if (!darkCull_) return;
  auto standsOutInTheDark = [&](const engine::SceneObject& object, float radius) {
    return Visible(object.Position(), radius, view) && !InLight(object.Position(), radius);
  };
  for (const engine::MeshRenderer* renderer : scene.FindComponents<engine::MeshRenderer>()) {
    const engine::Material& material = renderer->material;
    if (!renderer->mesh || (!material.unlit && black(material.emission))) continue;
    const GpuMesh& gpu = meshes_.Get(renderer->mesh);
    if (standsOutInTheDark(renderer->Object(), glm::length(gpu.boundsCenter) + gpu.boundsRadius * MaxScale(renderer->Object().LocalToWorld()))) {
      darkCull_ = false;
      return;
    }
  }
  for (const engine::SpriteRenderer* renderer : scene.FindComponents<engine::SpriteRenderer>()) {
    if (renderer->lit || !renderer->sprite || renderer->sprite->pixelsPerUnit <= 0) continue;
    const engine::Vec2 size = renderer->sprite->PixelSize() / renderer->sprite->pixelsPerUnit;
    if (standsOutInTheDark(renderer->Object(), glm::length(size) * MaxScale(renderer->Object().LocalToWorld()))) {
      darkCull_ = false;
      return;
    }
  }
}

bool SceneRenderer::AddVisibleChunks(const GpuMesh& mesh, const Mat4& model, const SceneView& view, bool darkable,
                                     Drawable& drawable) {
  const float scale = MaxScale(model);
  drawable.firstRange = ranges_.size();
  drawable.triangles = 0;
  const bool skipDark = darkCull_ && darkable;
  const Vec3 center = Vec3(model * Vec4(mesh.boundsCenter, 1));
  const float radius = mesh.boundsRadius * scale;
  if (!Visible(center, radius, view) || (skipDark && !InLight(center, radius))) return false;
  for (const GpuChunk& chunk : mesh.chunks) {
    if (mesh.chunks.size() > 1) {
      const Vec3 chunkCenter = Vec3(model * Vec4(chunk.boundsCenter, 1));
      const float chunkRadius = chunk.boundsRadius * scale;
      if (!Visible(chunkCenter, chunkRadius, view) || (skipDark && !InLight(chunkCenter, chunkRadius))) continue;
    }
    // Neighbouring chunks in view are drawn with one call.
    if (ranges_.size() > drawable.firstRange && ranges_.back().first + ranges_.back().second == chunk.firstIndex) {
      ranges_.back().second += chunk.indexCount;
    } else {
      ranges_.emplace_back(chunk.firstIndex, chunk.indexCount);
    }
    drawable.triangles += chunk.indexCount / 3;
  }
  drawable.rangeCount = ranges_.size() - drawable.firstRange;
  return drawable.rangeCount > 0;
}

bool SceneRenderer::AddMesh(const engine::MeshRenderer& renderer, const SceneView& view,
                            std::vector<Drawable>* opaque, std::vector<Drawable>& transparent) {
  if (!renderer.mesh || renderer.mesh->indices.empty()) return false;
  const GpuMesh& gpu = meshes_.Get(renderer.mesh);
  const Mat4 model = renderer.Object().LocalToWorld();
  const engine::Material& material = renderer.material;
  const bool darkable = opaque && !material.transparent && !material.unlit && material.emission.r <= 0 &&
                        material.emission.g <= 0 && material.emission.b <= 0;
  Drawable drawable;
  if (!AddVisibleChunks(gpu, model, view, darkable, drawable)) return false;
  drawable.mesh = &gpu;
  drawable.model = model;
  drawable.texture = textures_.Get(material.texture);
  drawable.color = material.color;
  drawable.emission = Squared(material.emission);
  drawable.specular = material.specular;
  drawable.unlit = material.unlit;
  drawable.doubleSided = material.doubleSided;
  drawable.liquid = material.liquid;
  const Vec3 center = Vec3(model * Vec4(gpu.boundsCenter, 1));
  drawable.depth = glm::dot(center - view.position, view.forward);
  drawable.nearest = glm::length(center - view.position) - gpu.boundsRadius * MaxScale(model);
  (material.transparent || !opaque ? transparent : *opaque).push_back(drawable);
  return true;
}

bool SceneRenderer::AddSprite(const engine::SpriteRenderer& renderer, const SceneView& view,
                              std::vector<Drawable>& out) {
  const engine::Sprite* sprite = renderer.sprite.get();
  if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0) return false;
  const engine::Vec2 size = sprite->PixelSize() / sprite->pixelsPerUnit;
  const engine::SceneObject& object = renderer.Object();
  Mat4 model;
  if (renderer.billboard) {
    model = glm::translate(Mat4(1), object.Position()) * glm::mat4_cast(view.rotation) *
            glm::scale(Mat4(1), object.LossyScale());
  } else {
    model = object.LocalToWorld();
  }
  model = model * glm::scale(Mat4(1), Vec3(size.x, size.y, 1));
  const GpuMesh& gpu = meshes_.Get(quad_);
  Drawable drawable;
  if (!AddVisibleChunks(gpu, model, view, false, drawable)) return false;
  drawable.mesh = &gpu;
  drawable.model = model;
  drawable.texture = textures_.Get(sprite->texture);
  drawable.color = renderer.color;
  drawable.uvRect = Vec4(sprite->uvMin, sprite->uvMax - sprite->uvMin);
  drawable.unlit = !renderer.lit;
  drawable.doubleSided = true;
  drawable.depth = glm::dot(object.Position() - view.position, view.forward);
  out.push_back(drawable);
  return true;
}

void SceneRenderer::Collect(const engine::Scene& scene, const SceneView& view, const engine::RenderSettings& settings,
                            const Color& clear) {
  opaque_.clear();
  transparent_.clear();
  ranges_.clear();
  // Where the fog has taken all but half a step of brightness, and it fades into the clear colour,
  // nothing further can be seen.
  const bool fogHidesAll = settings.fogDensity > 0 && settings.fogColor.r == clear.r && settings.fogColor.g == clear.g &&
                           settings.fogColor.b == clear.b;
  cullDistance_ = fogHidesAll ? std::sqrt(std::log(512.0f)) / settings.fogDensity : 1e9f;
  const Mat4& m = view.viewProjection;
  auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (int i = 0; i < 6; ++i) frustum_[i] = planes[i] / glm::length(Vec3(planes[i]));
  DecideDarkCull(scene, view, settings, clear);

  for (const engine::MeshRenderer* renderer : scene.FindComponents<engine::MeshRenderer>()) {
    AddMesh(*renderer, view, &opaque_, transparent_);
  }
  for (const engine::SpriteRenderer* renderer : scene.FindComponents<engine::SpriteRenderer>()) {
    AddSprite(*renderer, view, transparent_);
  }
  // Near to far for the opaque ones, so the depth test spares the shading of what lies behind;
  // back to front for the blended ones.
  std::sort(opaque_.begin(), opaque_.end(), [](const Drawable& a, const Drawable& b) { return a.nearest < b.nearest; });
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Drawable& a, const Drawable& b) { return a.depth > b.depth; });
}

void SceneRenderer::GatherLights(const engine::Scene& scene, const SceneView& view) {
  struct Candidate {
    const engine::Light* light;
    float score;
  };
  std::vector<Candidate> candidates;
  for (const engine::Light* light : scene.FindComponents<engine::Light>()) {
    if (light->intensity <= 0) continue;
    const float distance = glm::length(light->Object().Position() - view.position);
    const float reach = light->type == engine::LightType::Directional ? 1e6f : light->range / (1 + distance);
    candidates.push_back({light, light->intensity * reach});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  lightCount_ = std::min<int>(static_cast<int>(candidates.size()), shaders::kMaxLights);
  // Kinds in a fixed order, so that one shader variant serves every frame with the same lights.
  std::stable_sort(candidates.begin(), candidates.begin() + lightCount_,
                   [](const Candidate& a, const Candidate& b) { return a.light->type < b.light->type; });
  lightTypes_.clear();
  reaches_.clear();
  for (int i = 0; i < lightCount_; ++i) {
    const engine::Light& light = *candidates[static_cast<std::size_t>(i)].light;
    const engine::SceneObject& object = light.Object();
    const char type = light.type == engine::LightType::Spot ? '0' : light.type == engine::LightType::Point ? '1' : '2';
    lightTypes_ += lightTypes_.empty() ? std::string(1, type) : std::string(",") + type;
    const float range = std::max(0.01f, light.range);
    lightPosition_[i] = Vec4(object.Position(), 1.0f / (range * range));
    lightDirection_[i] = Vec4(object.Forward(), 0);
    lightColor_[i] = Vec4(Squared(light.color) * light.intensity, 0);
    const float half = std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f;
    const float cosHalf = std::cos(glm::radians(half));
    const float spill = std::min(89.0f, half * 1.6f);
    const float cosSpill = std::cos(glm::radians(spill));
    if (light.type != engine::LightType::Directional) {
      const float angle = light.type == engine::LightType::Spot ? glm::radians(spill) : 0.0f;
      reaches_.push_back({object.Position(), object.Forward(), range, angle});
    }
    lightCone_[i] = Vec4(cosHalf, 1.0f / (1.0f - cosHalf), cosSpill, 1.0f / std::max(0.001f, cosHalf - cosSpill));
  }
  // The variant's unused slots hold black point lights.
  for (int i = lightCount_; i < LightSlots(lightCount_); ++i) {
    lightTypes_ += ",1";
    lightPosition_[i] = Vec4(view.position, 1);
    lightDirection_[i] = Vec4(0, 0, 1, 0);
    lightColor_[i] = Vec4(0);
    lightCone_[i] = Vec4(0, 1, 0, 1);
  }
  stats_.lights = lightCount_;
}

void SceneRenderer::UseForFrame(GlProgram& program, const engine::RenderSettings& settings, const SceneView& view) {
  if (std::find(preparedThisFrame_.begin(), preparedThisFrame_.end(), &program) != preparedThisFrame_.end()) {
    program.Use();
    return;
  }
  SetFrameUniforms(program, settings, view);
  preparedThisFrame_.push_back(&program);
}

void SceneRenderer::SetFrameUniforms(GlProgram& program, const engine::RenderSettings& settings, const SceneView& view) {
  program.Use();
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uCameraPosition", view.position);
  program.Set("uAmbient", Squared(settings.ambientLight));
  program.Set("uFogColor", Squared(settings.fogColor));
  program.Set("uFogDensity", std::max(0.0f, settings.fogDensity));
  program.Set("uTime", engine::Time::time());
  program.Set("uTexture", 0);
  program.Set("uAlphaCutoff", 0.004f);
  const int slots = LightSlots(lightCount_);
  if (slots > 0) {
    glUniform4fv(program.Uniform("uLightPosition"), slots, &lightPosition_[0].x);
    glUniform4fv(program.Uniform("uLightDirection"), slots, &lightDirection_[0].x);
    glUniform4fv(program.Uniform("uLightColor"), slots, &lightColor_[0].x);
    glUniform4fv(program.Uniform("uLightCone"), slots, &lightCone_[0].x);
  }
}

void SceneRenderer::DrawOne(GlProgram& program, const Drawable& drawable) {
  if (drawable.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  program.Set("uModel", drawable.model);
  program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(drawable.model))));
  program.Set("uUvRect", drawable.uvRect);
  program.Set("uColor", drawable.color);
  if (&program != &mask_) {
    program.Set("uEmission", drawable.emission);
    program.Set("uSpecular", drawable.specular);
    program.Set("uUnlit", drawable.unlit ? 1.0f : 0.0f);
  }
  glBindTexture(GL_TEXTURE_2D, drawable.texture);
  glBindVertexArray(drawable.mesh->vertexArray);
  for (std::size_t i = drawable.firstRange; i < drawable.firstRange + drawable.rangeCount; ++i) {
    const auto [first, count] = ranges_[i];
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  stats_.triangles += drawable.triangles;
}

void SceneRenderer::Draw(engine::Scene& scene, const engine::Camera& camera, const SceneView& view,
                         const engine::QualitySettings& quality) {
  stats_ = {};
  const Color clear = camera.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const engine::RenderSettings& settings = scene.System<engine::RenderSettings>();
  GatherLights(scene, view);
  Collect(scene, view, settings, clear);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Our front faces wind clockwise on screen, as in the engines the game's content comes from.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  const bool detail = quality.SoftLight();
  preparedThisFrame_.clear();
  GlProgram& opaque = Lit(false, detail);
  UseForFrame(opaque, settings, view);
  for (const Drawable& drawable : opaque_) DrawOne(opaque, drawable);

  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Drawable& drawable : transparent_) {
      GlProgram& blended = Lit(true, detail, drawable.liquid);
      UseForFrame(blended, settings, view);
      DrawOne(blended, drawable);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  DrawDebugLines(scene, view);
  glBindVertexArray(0);
}

bool SceneRenderer::DrawOutlineMask(const engine::Scene& scene, const SceneView& view, Vec4& box,
                                    float& widthAt720) {
  stats_.outlines = 0;
  widthAt720 = 0;
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  engine::Vec2 low(1e9f), high(-1e9f);
  bool any = false;
  mask_.Use();
  mask_.Set("uViewProjection", view.viewProjection);
  mask_.Set("uTexture", 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The object was drawn at this very depth; the offset lets it pass against itself.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  for (const engine::Outline* outline : scene.FindComponents<engine::Outline>()) {
    outlined_.clear();
    const engine::SceneObject& root = outline->Object();
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
      if (renderer->IsActiveAndEnabled()) AddMesh(*renderer, view, nullptr, outlined_);
    }
    for (const engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>()) {
      if (renderer->IsActiveAndEnabled()) AddSprite(*renderer, view, outlined_);
    }
    if (outlined_.empty()) continue;
    mask_.Set("uOutlineColor", outline->frontColor);
    widthAt720 = std::max(widthAt720, outline->width);
    for (const Drawable& drawable : outlined_) {
      DrawOne(mask_, drawable);
      // The drawable's bounding sphere on screen widens the box the outline pass looks at.
      const Vec3 center = Vec3(drawable.model * Vec4(drawable.mesh->boundsCenter, 1));
      const float radius = drawable.mesh->boundsRadius * MaxScale(drawable.model);
      const Vec4 clip = view.viewProjection * Vec4(center, 1);
      const float eyeDepth = glm::dot(center - view.position, view.forward);
      if (eyeDepth - radius <= 0.05f) {
        low = engine::Vec2(0);
        high = engine::Vec2(1);
      } else {
        const engine::Vec2 ndc = engine::Vec2(clip) / clip.w;
        const float spread = radius / (eyeDepth - radius) * std::max(view.projection[0][0], view.projection[1][1]);
        low = glm::min(low, (ndc - spread) * 0.5f + 0.5f);
        high = glm::max(high, (ndc + spread) * 0.5f + 0.5f);
      }
    }
    any = true;
    ++stats_.outlines;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  if (!any) return false;
  box = Vec4(glm::clamp(low, 0.0f, 1.0f), glm::clamp(high, 0.0f, 1.0f));
  return box.z > box.x && box.w > box.y;
}

void SceneRenderer::DrawDebugLines(const engine::Scene& scene, const SceneView& view) {
#ifdef NDEBUG
  // Debug lines are a development aid; release builds leave them out.
  (void)scene;
  (void)view;
#else
  const engine::PhysicsWorld* world = scene.FindSystem<engine::PhysicsWorld>();
  if (!world || world->DebugLines().empty()) return;
  lines_.Use();
  lines_.Set("uViewProjection", view.viewProjection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(lineArray_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  for (const bool depthTest : {true, false}) {
    lineVertices_.clear();
    for (const engine::DebugLine& line : world->DebugLines()) {
      if (line.depthTest != depthTest || line.expiresAt < engine::Time::time()) continue;
      for (const Vec3& p : {line.from, line.to}) {
        lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, line.color.r, line.color.g, line.color.b, line.color.a});
      }
    }
    if (lineVertices_.empty()) continue;
    if (depthTest) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)), lineVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
    ++stats_.drawCalls;
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
#endif
}

}  // namespace platform
