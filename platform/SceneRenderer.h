#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "platform/DebugLineRenderer.h"
#include "platform/Gl.h"
#include "platform/GlProgram.h"
#include "platform/SceneLights.h"
#include "platform/ShadowMap.h"

namespace engine {
class Camera;
class Scene;
class QualitySettings;
class RenderSettings;
class MeshRenderer;
class SpriteRenderer;
class Outline;
}  // namespace engine

namespace platform {

class GlMeshCache;
class GlTextureCache;
struct GpuMesh;

// What one frame's camera sees.
struct SceneView {
  engine::Mat4 view{1};
  engine::Mat4 projection{1};
  engine::Mat4 viewProjection{1};
  engine::Vec3 position{0};
  engine::Vec3 forward{0, 0, 1};
  engine::Quat rotation{1, 0, 0, 0};
  int width = 1;
  int height = 1;
};

struct SceneStats {
  int drawCalls = 0;
  int triangles = 0;
  int lights = 0;
  int outlines = 0;
};

// Draws the 3D scene: meshes and sprites lit by the scene's lights and ambient colour, fogged into
// darkness, the torch casting shadows from the higher quality levels; opaque things near to far, so
// that the depth test spares the lighting of what they hide; transparent things back to front; debug
// lines; and the mask of outlined objects.
class SceneRenderer {
 public:
  SceneRenderer(GlMeshCache& meshes, GlTextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  static SceneView ViewFrom(const engine::Camera& camera, int width, int height);
  // Before Draw, with no target needed: gathers the lights and what is in view, and draws the torch's
  // shadow map when the quality level has one.
  void Prepare(engine::Scene& scene, const engine::Camera& camera, const SceneView& view,
               const engine::QualitySettings& quality);
  // After Prepare: the screen box (in uv: min x, min y, max x, max y) that what is in view may cover,
  // from the bounding spheres; false when nothing is drawn.
  bool DrawnBox(const SceneView& view, engine::Vec4& box) const;
  // Into the bound target, cleared to the camera's colour.
  void Draw(engine::Scene& scene, const engine::Camera& camera, const SceneView& view,
            const engine::QualitySettings& quality);
  // Draws the visible pixels of every enabled outline's object (and children) in its front colour
  // into the bound target, whose depth is the scene's. Returns the screen box they cover in uv
  // (min x, min y, max x, max y), or nothing when no outline is on screen.
  // widthAt720 is the widest of their outline widths, in pixels at 720 lines.
  bool DrawOutlineMask(const engine::Scene& scene, const SceneView& view, engine::Vec4& box, float& widthAt720);
  const SceneStats& Stats() const { return stats_; }

 private:
  struct Drawable {
    const GpuMesh* mesh = nullptr;
    engine::Mat4 model{1};
    GLuint texture = 0;
    engine::Color color;
    engine::Vec3 emission{0};  // squared, ready to add to the light
    engine::Vec4 uvRect{0, 0, 1, 1};
    float specular = 0;
    bool unlit = false;
    bool doubleSided = false;
    bool liquid = false;
    std::size_t firstRange = 0;  // the chunks to draw, in ranges_
    std::size_t rangeCount = 0;
    int triangles = 0;
    float depth = 0;  // distance along the view, for sorting the transparent ones
  };

  void Collect(const engine::Scene& scene, const SceneView& view, const engine::RenderSettings& settings,
               const engine::Color& clear);
  bool Visible(const engine::Vec3& center, float radius, const SceneView& view) const;
  // Notes the mesh's chunks in view as the drawable's ranges; false when none is.
  bool AddVisibleChunks(const GpuMesh& mesh, const engine::Mat4& model, const SceneView& view, bool darkable,
                        Drawable& drawable);
  // Decides whether surfaces out of every light may be left out this frame (see darkCull_).
  void DecideDarkCull(const engine::Scene& scene, const SceneView& view, const engine::RenderSettings& settings,
                      const engine::Color& clear);
  void SetFrameUniforms(GlProgram& program, const engine::RenderSettings& settings, const SceneView& view);
  // Uses the program, setting the frame's uniforms on it the first time this frame.
  void UseForFrame(GlProgram& program, const engine::RenderSettings& settings, const SceneView& view);
  // A run of a drawable's triangles in view: one chunk of its mesh.
  struct Range {
    GLint first = 0;  // first index
    GLsizei count = 0;
    float distance = 0;  // from the eye to its chunk's centre
  };
  // One opaque drawable's range, in the order the lit pass draws them.
  struct Piece {
    float distance = 0;
    std::uint32_t drawable = 0;
    std::uint32_t range = 0;
  };

  // Binds the drawable's mesh, texture and faces to cull and sets its uniforms.
  void SetDrawable(GlProgram& program, const Drawable& drawable);
  void DrawOne(GlProgram& program, const Drawable& drawable);
  // Every opaque drawable's chunks, near to far whatever mesh they belong to: a storey's mesh spans
  // rooms behind rooms, and drawn in its own order it would shade each pixel twice over.
  void DrawOpaqueNearToFar(GlProgram& program);
  void DrawRange(const Range& range);
  // Depth only, into the bound target, with the program's view already set; faces culled as
  // CullBackFaces says.
  void DrawDepth(GlProgram& program, const Drawable& drawable);
  void DrawShadowMap(int size);
  // Back faces left out unless the drawable is double-sided.
  static void CullBackFaces(const Drawable& drawable);
  // The drawable's runs of triangles in view, neighbouring ones in one call, with its vertex array bound.
  void DrawRanges(const Drawable& drawable);
  // opaque is null for the outline mask, which draws its objects even in the dark.
  bool AddMesh(const engine::MeshRenderer& renderer, const SceneView& view, std::vector<Drawable>* opaque,
               std::vector<Drawable>& transparent);
  bool AddSprite(const engine::SpriteRenderer& renderer, const SceneView& view, std::vector<Drawable>& out);

  GlMeshCache& meshes_;
  GlTextureCache& textures_;
  // The lit shader's variant for blending, beam detail, a liquid surface and this frame's kinds of lights.
  GlProgram& Lit(bool blended, bool detail, bool liquid = false);
  // Makes the variants a level draws the usual frame with before its first frame, rather than at the
  // first glass that comes into view; only that level's, as each variant holds over a megabyte on
  // software GL.
  void WarmUp(const engine::QualitySettings& quality);

  std::map<std::uint32_t, std::unique_ptr<GlProgram>> lit_;
  std::vector<const GlProgram*> preparedThisFrame_;
  GlProgram mask_;
  std::unique_ptr<GlProgram> depth_;  // the shadow map's, made with the first one
  int warmedLevel_ = -1;
  DebugLineRenderer lines_;
  SceneLights lights_;
  ShadowMap shadow_;
  bool shadowing_ = false;  // this frame's lit passes test the first light against shadow_
  engine::Mat4 shadowMatrix_{1};
  engine::MeshRef quad_;
  std::vector<Drawable> opaque_;
  std::vector<Drawable> transparent_;
  std::vector<Drawable> outlined_;
  std::vector<Range> ranges_;
  std::vector<Piece> pieces_;
  float cullDistance_ = 1e9f;  // beyond it the fog leaves nothing but the clear colour
  // Where no light reaches, with black ambient, fog and clear colour, an opaque lit surface is black on
  // black. When every light sits at the camera, whatever such a surface hides is as dark, so it can be
  // left out; unless something that glows on its own stands out there.
  bool darkCull_ = false;
  engine::Vec4 frustum_[6];
  SceneStats stats_;
};

}  // namespace platform
