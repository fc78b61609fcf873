/*
 * Draws a scene as one camera sees it: meshes and sprites are culled against the view, listed as
 * drawables whose index ranges sit in one shared vector, and sent to GL in shadow, opaque, blended
 * and outline passes. Prepare comes first; it gathers the lights, fills the lists and draws the
 * shadow map, and Draw and DrawnBox then read what it left. The lights and the shadow flag choose
 * the shader variant, so both must be settled before Draw fetches its programs. DrawOutlineMask
 * culls with the same frustum and tests against the depth already in the bound target.
 */
#include "platform/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "platform/GlMeshCache.h"
#include "platform/GlTextureCache.h"
#include "platform/Shaders.h"

namespace platform {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

engine::MeshRef MakeQuad() {
  // Facing -z like a decal, wound clockwise as seen from the front.
  auto quad = std::make_shared<engine::Mesh>();
  // One unit on a side and centred on the origin, so AddSprite can scale it straight to a sprite's
  // size.
  quad->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  quad->normals.assign(4, Vec3(0, 0, -1));
  quad->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad->indices = {0, 2, 1, 0, 3, 2};
  return quad;
}

Vec3 Squared(const Color& c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }

// The longest of the three axis columns. A scale of (1, 3, 2) gives 3, so a bounding radius
// multiplied by it still covers the mesh along its most stretched axis.
float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Widens the screen box [low, high] (in uv) to take in a sphere; the whole view when the sphere reaches the eye.
void TakeInSphere(const SceneView& view, const Vec3& center, float radius, engine::Vec2& low, engine::Vec2& high) {
  const Vec4 clip = view.viewProjection * Vec4(center, 1);
  const float eyeDepth = glm::dot(center - view.position, view.forward);
  // The perspective divide means nothing for points at or behind the eye, so a sphere that comes
  // this close takes the whole view instead.
  if (eyeDepth - radius <= 0.05f) {
    low = engine::Vec2(0);
    high = engine::Vec2(1);
    return;
  }
  const engine::Vec2 ndc = engine::Vec2(clip) / clip.w;
  // Dividing by the depth of the sphere's nearest point errs on the large side: radius 1 at depth
  // 5 gives 1/4, not 1/5. The larger projection scale then serves both axes, so the box may be too
  // big in one of them.
  const float spread = radius / (eyeDepth - radius) * std::max(view.projection[0][0], view.projection[1][1]);
  // Maps -1..1 to 0..1 and merges with the box so far, so one pair of corners can collect many
  // spheres.
  low = glm::min(low, (ndc - spread) * 0.5f + 0.5f);
  high = glm::max(high, (ndc + spread) * 0.5f + 0.5f);
}

}  // namespace

SceneRenderer::SceneRenderer(GlMeshCache& meshes, GlTextureCache& textures)
    : meshes_(meshes),
      textures_(textures),
      mask_("outline mask", shaders::kLitVertex, shaders::kMaskFragment),
      quad_(MakeQuad()) {}

SceneRenderer::~SceneRenderer() = default;

// Returns the lit program for the current lights and shadow state, building it the first time a
// combination is asked for. A change to lights_ or shadowing_ therefore changes which program the
// same arguments give.
GlProgram& SceneRenderer::Lit(bool blended, bool detail, bool liquid) {
  // Looked up on every draw, so by a number: the variant's four switches, then its lights' kinds.
  const std::uint32_t key = (lights_.KindCode() << 4) | (blended ? 1u : 0u) | (detail ? 2u : 0u) | (liquid ? 4u : 0u) |
                            (shadowing_ ? 8u : 0u);
  // One spot light with blending and no shadow gives (1 << 4) | 1 = 17; with a shadow it is 25.
  // Light codes need at most 16 bits, so the shift by four loses nothing. The new program is
  // stored through this reference.
  std::unique_ptr<GlProgram>& program = lit_[key];
  if (!program) {
    const std::string kinds = lights_.KindList();
    std::string defines = "#define LIGHTS " + std::to_string(lights_.Slots()) + "\n";
    if (lights_.Slots() > 0) defines += "#define LIGHT_TYPES " + kinds + "\n";
    if (blended) defines += "#define BLENDED\n";
    if (detail) defines += "#define DETAIL\n";
    if (liquid) defines += "#define LIQUID\n";
    if (shadowing_) defines += "#define SHADOW\n";
    program = std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment, defines);
  }
  return *program;
}

SceneView SceneRenderer::ViewFrom(const engine::Camera& camera, int width, int height) {
  SceneView view;
  // A window with no height would otherwise divide by zero in the aspect ratio below.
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

// Collect must have set the planes and the cull distance for this view. The test is conservative:
// a sphere just outside a corner of the frustum can still pass, but one that touches the view is
// not rejected by the planes.
bool SceneRenderer::Visible(const Vec3& center, float radius, const SceneView& view) const {
  for (const Vec4& plane : frustum_) {
    // The planes point inward and have unit normals, so this is a signed distance in world units
    // and can be compared with the radius.
    if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
  }
  return glm::length(center - view.position) - radius < cullDistance_;
}

// Decides whether surfaces that no light reaches may be left out. They would be black on black,
// and with the lights close to the eye, anything that hides a lit surface lies nearer on the same
// line and so within reach as well. The exception is something that shines by itself.
void SceneRenderer::DecideDarkCull(const engine::Scene& scene, const SceneView& view,
                                   const engine::RenderSettings& settings, const Color& clear) {
  auto black = [](const Color& c) { return c.r <= 0 && c.g <= 0 && c.b <= 0; };
  darkCull_ =
      black(settings.ambientLight) && black(settings.fogColor) && black(clear) && lights_.AllNear(view.position, 0.5f);
  if (!darkCull_) return;
  // A glowing object beyond the lights would show through an unlit wall that was left out, so a
  // single visible one turns dark culling off for the frame.
  auto standsOutInTheDark = [&](const engine::SceneObject& object, float radius) {
    return Visible(object.Position(), radius, view) && !lights_.Reaches(object.Position(), radius);
  };
  scene.Live<engine::MeshRenderer>().ForEach([&](const engine::MeshRenderer& renderer) {
    const engine::Material& material = renderer.material;
    // ForEach runs on after the answer is known, so the flag is tested first to skip the remaining
    // work.
    if (!darkCull_ || !renderer.mesh || (!material.unlit && black(material.emission))) return;
    const GpuMesh& gpu = meshes_.Get(renderer.mesh);
    if (standsOutInTheDark(renderer.Object(), glm::length(gpu.boundsCenter) +
                                                  gpu.boundsRadius * MaxScale(renderer.Object().LocalToWorld()))) {
      darkCull_ = false;
    }
  });
  scene.Live<engine::SpriteRenderer>().ForEach([&](const engine::SpriteRenderer& renderer) {
    if (!darkCull_ || renderer.lit || !renderer.sprite || renderer.sprite->pixelsPerUnit <= 0) return;
    const engine::Vec2 size = renderer.sprite->PixelSize() / renderer.sprite->pixelsPerUnit;
    if (standsOutInTheDark(renderer.Object(), glm::length(size) * MaxScale(renderer.Object().LocalToWorld()))) {
      darkCull_ = false;
    }
  });
}

// Appends the mesh's visible chunks to ranges_ as one contiguous block and records where it
// starts. When it returns false it has appended nothing, so the caller can simply drop the
// drawable.
bool SceneRenderer::AddVisibleChunks(const GpuMesh& mesh, const Mat4& model, const SceneView& view, bool darkable,
                                     Drawable& drawable) {
  const float scale = MaxScale(model);
  drawable.firstRange = ranges_.size();
  drawable.triangles = 0;
  const bool skipDark = darkCull_ && darkable;
  const Vec3 center = Vec3(model * Vec4(mesh.boundsCenter, 1));
  const float radius = mesh.boundsRadius * scale;
  // One test of the whole mesh can spare the tests of all its chunks.
  if (!Visible(center, radius, view) || (skipDark && !lights_.Reaches(center, radius))) return false;
  // By their centres: the bounds of a storey's floor reach the eye wherever it stands, and by the
  // distance to them the whole floor would come first.
  const float distance = glm::length(center - view.position);
  for (const GpuChunk& chunk : mesh.chunks) {
    float chunkDistance = distance;
    // A lone chunk relies on the whole mesh's test and distance, so it is not tested twice.
    if (mesh.chunks.size() > 1) {
      const Vec3 chunkCenter = Vec3(model * Vec4(chunk.boundsCenter, 1));
      const float chunkRadius = chunk.boundsRadius * scale;
      if (!Visible(chunkCenter, chunkRadius, view) || (skipDark && !lights_.Reaches(chunkCenter, chunkRadius)))
        continue;
      chunkDistance = glm::length(chunkCenter - view.position);
    }
    ranges_.push_back({chunk.firstIndex, chunk.indexCount, chunkDistance});
    drawable.triangles += chunk.indexCount / 3;
  }
  drawable.rangeCount = ranges_.size() - drawable.firstRange;
  return drawable.rangeCount > 0;
}

// The outline mask passes no opaque list. Everything then goes to the other list, and dark culling
// is off, so an outlined object in the dark still gets its mask.
bool SceneRenderer::AddMesh(const engine::MeshRenderer& renderer, const SceneView& view, std::vector<Drawable>* opaque,
                            std::vector<Drawable>& transparent) {
  if (!renderer.mesh || renderer.mesh->indices.empty()) return false;
  const GpuMesh& gpu = meshes_.Get(renderer.mesh);
  const Mat4 model = renderer.Object().LocalToWorld();
  const engine::Material& material = renderer.material;
  // Only a surface that turns black without light may be skipped; one that glows, is unlit or
  // blends with what lies behind it may not.
  const bool darkable = opaque && !material.transparent && !material.unlit && material.emission.r <= 0 &&
                        material.emission.g <= 0 && material.emission.b <= 0;
  Drawable drawable;
  if (!AddVisibleChunks(gpu, model, view, darkable, drawable)) return false;
  // The pointer is kept in the lists while later Get calls add more meshes, so the cache's entries
  // must not move during the frame.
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
  (material.transparent || !opaque ? transparent : *opaque).push_back(drawable);
  return true;
}

bool SceneRenderer::AddSprite(const engine::SpriteRenderer& renderer, const SceneView& view,
                              std::vector<Drawable>& out) {
  const engine::Sprite* sprite = renderer.sprite.get();
  if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0) return false;
  // A picture 200 pixels wide at 100 pixels per unit becomes 2 units wide.
  const engine::Vec2 size = sprite->PixelSize() / sprite->pixelsPerUnit;
  const engine::SceneObject& object = renderer.Object();
  Mat4 model;
  if (renderer.billboard) {
    // A billboard takes the camera's rotation in place of its own, keeping only its position and
    // world scale.
    model = glm::translate(Mat4(1), object.Position()) * glm::mat4_cast(view.rotation) *
            glm::scale(Mat4(1), object.LossyScale());
  } else {
    model = object.LocalToWorld();
  }
  // Multiplied on the right, so the quad takes the sprite's size before the object's scale,
  // rotation and position.
  model = model * glm::scale(Mat4(1), Vec3(size.x, size.y, 1));
  const GpuMesh& gpu = meshes_.Get(quad_);
  Drawable drawable;
  // Sprites are never dark-culled, hence the false.
  if (!AddVisibleChunks(gpu, model, view, false, drawable)) return false;
  drawable.mesh = &gpu;
  drawable.model = model;
  drawable.texture = textures_.Get(sprite->texture);
  drawable.color = renderer.color;
  // The corner and then the extent, not two corners: uvs from 0.25 to 0.75 are stored as 0.25 and
  // 0.5.
  drawable.uvRect = Vec4(sprite->uvMin, sprite->uvMax - sprite->uvMin);
  drawable.unlit = !renderer.lit;
  drawable.doubleSided = true;
  drawable.depth = glm::dot(object.Position() - view.position, view.forward);
  out.push_back(drawable);
  return true;
}

// Rebuilds the frame's lists. The frustum and cull distance come first because each visibility
// test below uses them, and clearing ranges_ invalidates the range indices held by the previous
// frame's drawables.
void SceneRenderer::Collect(const engine::Scene& scene, const SceneView& view, const engine::RenderSettings& settings,
                            const Color& clear) {
  opaque_.clear();
  transparent_.clear();
  ranges_.clear();
  // Where the fog has taken all but half a step of brightness, and it fades into the clear colour,
  // nothing further can be seen.
  const bool fogHidesAll = settings.fogDensity > 0 && settings.fogColor.r == clear.r &&
                           settings.fogColor.g == clear.g && settings.fogColor.b == clear.b;
  // Solves exp(-(density * d)^2) = 1/512 for d, half a step of 8-bit brightness. With a density of
  // 0.05 the limit is about 50 units.
  cullDistance_ = fogHidesAll ? std::sqrt(std::log(512.0f)) / settings.fogDensity : 1e9f;
  const Mat4& m = view.viewProjection;
  // glm stores matrices by column, so a row has to be picked out across the four columns.
  auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // Dividing by the normal's length turns plane values into world distances, which Visible
  // compares with radii.
  for (int i = 0; i < 6; ++i) frustum_[i] = planes[i] / glm::length(Vec3(planes[i]));
  // Needs the planes and distance set above, and must be settled before AddMesh reads the flag.
  DecideDarkCull(scene, view, settings, clear);

  scene.Live<engine::MeshRenderer>().ForEach(
      [&](const engine::MeshRenderer& renderer) { AddMesh(renderer, view, &opaque_, transparent_); });
  scene.Live<engine::SpriteRenderer>().ForEach(
      [&](const engine::SpriteRenderer& renderer) { AddSprite(renderer, view, transparent_); });
  // Back to front for the blended ones; the opaque ones are drawn near to far chunk by chunk.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Drawable& a, const Drawable& b) { return a.depth > b.depth; });
}

// Uniforms stay with their program, so the values shared by the frame are uploaded once per
// program; later switches only bind it. Draw empties the list each frame, or a moved camera would
// go unnoticed.
void SceneRenderer::UseForFrame(GlProgram& program, const engine::RenderSettings& settings, const SceneView& view) {
  if (std::find(preparedThisFrame_.begin(), preparedThisFrame_.end(), &program) != preparedThisFrame_.end()) {
    program.Use();
    return;
  }
  SetFrameUniforms(program, settings, view);
  preparedThisFrame_.push_back(&program);
}

void SceneRenderer::SetFrameUniforms(GlProgram& program, const engine::RenderSettings& settings,
                                     const SceneView& view) {
  // The light upload calls glUniform4fv, which writes to the current program, so this one must be
  // in use first.
  program.Use();
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uCameraPosition", view.position);
  program.Set("uAmbient", Squared(settings.ambientLight));
  program.Set("uFogColor", Squared(settings.fogColor));
  program.Set("uFogDensity", std::max(0.0f, settings.fogDensity));
  program.Set("uTime", engine::Time::time());
  program.Set("uTexture", 0);
  program.Set("uAlphaCutoff", 0.004f);
  lights_.SetUniforms(program);
  if (shadowing_) {
    // Texture unit 1, where Draw binds the shadow map; unit 0 holds the drawable's own texture.
    program.Set("uShadowMap", 1);
    program.Set("uShadowMatrix", shadowMatrix_);
  }
}

void SceneRenderer::SetDrawable(GlProgram& program, const Drawable& drawable) {
  CullBackFaces(drawable);
  glBindVertexArray(drawable.mesh->vertexArray);
  program.Set("uModel", drawable.model);
  // The inverse transpose keeps normals perpendicular to their surface when the model is scaled
  // unevenly.
  program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(drawable.model))));
  program.Set("uUvRect", drawable.uvRect);
  program.Set("uColor", drawable.color);
  if (&program != &mask_) {
    program.Set("uEmission", drawable.emission);
    program.Set("uSpecular", drawable.specular);
    program.Set("uUnlit", drawable.unlit ? 1.0f : 0.0f);
  }
  glBindTexture(GL_TEXTURE_2D, drawable.texture);
}

void SceneRenderer::DrawOne(GlProgram& program, const Drawable& drawable) {
  SetDrawable(program, drawable);
  DrawRanges(drawable);
  stats_.triangles += drawable.triangles;
}

// Sorts the chunks of all opaque drawables together, so that near surfaces fill the depth buffer
// first and hidden pixels fail the depth test. Chunks of different meshes can interleave, and a
// drawable may then be set up more than once.
void SceneRenderer::DrawOpaqueNearToFar(GlProgram& program) {
  pieces_.clear();
  for (std::size_t d = 0; d < opaque_.size(); ++d) {
    const Drawable& drawable = opaque_[d];
    for (std::size_t r = drawable.firstRange; r < drawable.firstRange + drawable.rangeCount; ++r) {
      pieces_.push_back({ranges_[r].distance, static_cast<std::uint32_t>(d), static_cast<std::uint32_t>(r)});
    }
  }
  std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.distance < b.distance; });
  // No drawable has this index, so the first piece always sets its state.
  std::uint32_t current = UINT32_MAX;
  for (const Piece& piece : pieces_) {
    if (piece.drawable != current) {
      current = piece.drawable;
      SetDrawable(program, opaque_[current]);
    }
    DrawRange(ranges_[piece.range]);
    stats_.triangles += ranges_[piece.range].count / 3;
  }
}

void SceneRenderer::DrawRange(const Range& range) {
  // With an index buffer in the vertex array, the last argument is a byte offset: first index 300
  // starts at byte 1200.
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)));
  ++stats_.drawCalls;
}

void SceneRenderer::CullBackFaces(const Drawable& drawable) {
  if (drawable.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

void SceneRenderer::DrawRanges(const Drawable& drawable) {
  const std::size_t end = drawable.firstRange + drawable.rangeCount;
  for (std::size_t i = drawable.firstRange; i < end;) {
    // Joins neighbouring ranges into one call. Ranges (0, 300), (300, 150) and (600, 90) become
    // two draws of 450 and 90 indices; a culled chunk leaves a gap that ends the run.
    Range run = ranges_[i++];
    while (i < end && ranges_[i].first == run.first + run.count) run.count += ranges_[i++].count;
    DrawRange(run);
  }
}

// Sets only what depth needs. Its draw calls are counted in stats_ through DrawRange, but its
// triangles are not.
void SceneRenderer::DrawDepth(GlProgram& program, const Drawable& drawable) {
  CullBackFaces(drawable);
  program.Set("uModel", drawable.model);
  glBindVertexArray(drawable.mesh->vertexArray);
  DrawRanges(drawable);
}

// The order matters: WarmUp overwrites the lights, dark culling in Collect asks the gathered ones,
// and the shadow pass draws the opaque list. That pass leaves its own target bound, so the caller
// binds the scene's target before Draw.
void SceneRenderer::Prepare(engine::Scene& scene, const engine::Camera& camera, const SceneView& view,
                            const engine::QualitySettings& quality) {
  stats_ = {};
  if (quality.Level() != warmedLevel_) WarmUp(quality);
  const engine::RenderSettings& settings = scene.System<engine::RenderSettings>();
  lights_.Gather(scene, view.position);
  stats_.lights = lights_.Count();
  Collect(scene, view, settings, camera.clearColor);
  DrawShadowMap(quality.ShadowMapSize());
}

void SceneRenderer::WarmUp(const engine::QualitySettings& quality) {
  warmedLevel_ = quality.Level();
  // The usual case, the player's light alone; the frame's own lights are gathered next.
  lights_ = SceneLights();
  shadowing_ = quality.ShadowMapSize() > 0;
  // Called for the side effect of building the programs, so a frame lit by one spot need not wait
  // for them. Other light lists and liquids are still built on first use.
  Lit(false, quality.SoftLight());
  Lit(true, quality.SoftLight());
}

void SceneRenderer::DrawShadowMap(int size) {
  Vec3 position, direction;
  float cone = 0, range = 0;
  // The final word on shadows for this frame. Lit and SetFrameUniforms both read the flag, so the
  // variant and its uniforms agree.
  shadowing_ = size > 0 && lights_.ShadowSpot(position, direction, cone, range);
  shadow_.Ensure(shadowing_ ? size : 0);
  if (!shadowing_) return;
  // What the camera sees stands for what can cast a shadow into its view: the torch is at the eye.
  const Mat4 lightViewProjection = ShadowMap::LightViewProjection(position, direction, cone, range);
  // Kept for the lit pass, which uploads it with the frame's uniforms.
  shadowMatrix_ = ShadowMap::TextureMatrix(lightViewProjection);
  shadow_.BindForDrawing();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // The faces the lit pass draws: the torch is at the eyes, so a face turned from it is one the camera
  // does not see either, and leaving those out halves the triangles to draw. A slope-scaled offset
  // keeps surfaces from shadowing themselves.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  if (!depth_) depth_ = std::make_unique<GlProgram>("depth", shaders::kLitVertex, shaders::kDepthFragment);
  depth_->Use();
  depth_->Set("uViewProjection", lightViewProjection);
  // Blended drawables are not in this list, so they cast no shadow.
  for (const Drawable& drawable : opaque_) DrawDepth(*depth_, drawable);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The mask also governs glClear, so without this Draw could not clear the colour buffer.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SceneRenderer::Draw(engine::Scene& scene, const engine::Camera& camera, const SceneView& view,
                         const engine::QualitySettings& quality) {
  const Color clear = camera.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepthf(1);
  // Depth is cleared only while depth writes are on.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const engine::RenderSettings& settings = scene.System<engine::RenderSettings>();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Our front faces wind clockwise on screen, as in the engines the game's content comes from.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  if (shadowing_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_.Texture());
  }
  // SetDrawable binds to whichever unit is active, so unit 0 must be selected again or textures
  // would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
  const bool detail = quality.SoftLight();
  preparedThisFrame_.clear();
  // No depth pre-pass: the near-to-far order spares most hidden shading already, and drawing every
  // mesh twice cost software GL more (its vertex work runs on the game's own thread) than it saved.
  GlProgram& opaque = Lit(false, detail);
  UseForFrame(opaque, settings, view);
  DrawOpaqueNearToFar(opaque);

  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    // The scene's alpha stays 1: below it the post pass finds an outline.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Blended surfaces are tested against the opaque depth but leave none of their own, so one
    // does not cut away another.
    glDepthMask(GL_FALSE);
    for (const Drawable& drawable : transparent_) {
      // Chosen for each drawable, since liquids and other surfaces can alternate in the
      // back-to-front order.
      GlProgram& blended = Lit(true, detail, drawable.liquid);
      UseForFrame(blended, settings, view);
      DrawOne(blended, drawable);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

#ifndef NDEBUG
  // A development aid; release builds leave the lines out.
  stats_.drawCalls += lines_.Draw(scene, view.viewProjection);
#endif
  // The index buffer binding belongs to the vertex array, so leaving one bound would let later
  // buffer work alter that mesh.
  glBindVertexArray(0);
}

bool SceneRenderer::DrawnBox(const SceneView& view, Vec4& box) const {
  // The box starts inside out, so the first sphere sets both corners. With nothing listed it
  // clamps to low 1 and high 0, and the function returns false.
  engine::Vec2 low(1e9f), high(-1e9f);
  for (const std::vector<Drawable>* list : {&opaque_, &transparent_}) {
    for (const Drawable& drawable : *list) {
      TakeInSphere(view, Vec3(drawable.model * Vec4(drawable.mesh->boundsCenter, 1)),
                   drawable.mesh->boundsRadius * MaxScale(drawable.model), low, high);
    }
  }
  box = Vec4(glm::clamp(low, 0.0f, 1.0f), glm::clamp(high, 0.0f, 1.0f));
  return box.z > box.x && box.w > box.y;
}

// Draws each outlined object in its flat colour and returns the screen box that holds them. It
// needs the frame's frustum from Prepare, and its ranges go after the frame's own, leaving earlier
// drawables valid until the next Collect.
bool SceneRenderer::DrawOutlineMask(const engine::Scene& scene, const SceneView& view, Vec4& box, float& widthAt720) {
  stats_.outlines = 0;
  widthAt720 = 0;
  glClearColor(0, 0, 0, 0);
  // Colour alone is cleared: the existing depth is what hides the covered parts of an object.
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
  scene.Live<engine::Outline>().ForEach([&](const engine::Outline& outline) {
    // Each outline has its own colour, so its drawables are listed and drawn before the next
    // outline begins.
    outlined_.clear();
    const engine::SceneObject& root = outline.Object();
    root.ForEachComponentInChildren<engine::MeshRenderer>([&](const engine::MeshRenderer& renderer) {
      if (renderer.IsActiveAndEnabled()) AddMesh(renderer, view, nullptr, outlined_);
    });
    root.ForEachComponentInChildren<engine::SpriteRenderer>([&](const engine::SpriteRenderer& renderer) {
      if (renderer.IsActiveAndEnabled()) AddSprite(renderer, view, outlined_);
    });
    if (outlined_.empty()) return;
    mask_.Set("uOutlineColor", outline.frontColor);
    // The caller gets a single width for all outlines, so the widest one wins.
    widthAt720 = std::max(widthAt720, outline.width);
    for (const Drawable& drawable : outlined_) {
      DrawOne(mask_, drawable);
      // The drawable's bounding sphere on screen widens the box the outline pass looks at.
      TakeInSphere(view, Vec3(drawable.model * Vec4(drawable.mesh->boundsCenter, 1)),
                   drawable.mesh->boundsRadius * MaxScale(drawable.model), low, high);
    }
    any = true;
    ++stats_.outlines;
  });
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  if (!any) return false;
  box = Vec4(glm::clamp(low, 0.0f, 1.0f), glm::clamp(high, 0.0f, 1.0f));
  // Objects wholly off one side clamp to an empty box, and the result is false even though
  // something was drawn.
  return box.z > box.x && box.w > box.y;
}

}  // namespace platform
