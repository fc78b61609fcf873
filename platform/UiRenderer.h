#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "platform/FontLibrary.h"
#include "platform/Gl.h"
#include "platform/GlProgram.h"
#include "platform/TextRasterizer.h"

namespace engine {
class Scene;
class Graphic;
class Image;
class Text;
struct UIRect;
}  // namespace engine

namespace platform {

class GlTextureCache;

// Draws the scene's canvases over the frame: images with their sprite, colour and fill, and texts,
// each text drawn into a texture once and kept until it changes. Screen pixels, origin bottom left.
class UiRenderer {
 public:
  explicit UiRenderer(GlTextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // screenSize is the size the UI is laid out for (the input's screen); it is stretched over the viewport.
  void Draw(const engine::Scene& scene, engine::Vec2 screenSize);
  const FontLibrary& Fonts() const { return fonts_; }
  std::size_t CachedTextCount() const { return texts_.size(); }

 private:
  struct Vertex {
    float position[2];
    float uv[2];
    float local[2];   // 0..1 across the image, for the radial fill
    float color[4];   // premultiplied
    float params[4];  // radial fill amount, radial direction, unused, text shadow strength
  };
  // Which shader variant draws a quad.
  enum class Kind { Image, Solid, Radial, Glyphs, Count };
  struct Batch {
    GLuint texture;
    Kind kind;
    GLint first;
    GLsizei count;
  };
  struct CachedText {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    int padding = 0;
    // The part of the picture with anything in it, in texels (x, row), a texel wider all round so that
    // filtering reads nothing past it: the rest is blank, and drawing it would cost its pixels for nothing.
    engine::Vec2 inkMin{0};
    engine::Vec2 inkMax{0};
    long lastUsed = 0;
  };

  // A turn in the screen's plane, counter-clockwise about a point in screen pixels.
  struct Turn {
    float radians = 0;
    engine::Vec2 pivot{0};
  };

  void AddImage(const engine::Image& image, const engine::UIRect& rect, const Turn& turn);
  void AddText(const engine::Text& text, const engine::UIRect& rect, float scale);
  void AddQuad(GLuint texture, Kind kind, engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin, engine::Vec2 uvMax,
               engine::Vec2 localMin, engine::Vec2 localMax, const engine::Color& color, const engine::Vec4& params,
               const Turn& turn);
  const CachedText& TextTexture(const TextRequest& request);
  void DropUnusedTexts();

  GlTextureCache& textures_;
  FontLibrary fonts_;
  TextRasterizer rasterizer_{fonts_};
  std::unique_ptr<GlProgram> programs_[static_cast<int>(Kind::Count)];
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<engine::Graphic*> graphics_;  // this frame's, in draw order
  struct RequestHash {
    std::size_t operator()(const TextRequest& request) const;
  };
  std::unordered_map<TextRequest, CachedText, RequestHash> texts_;
  long frame_ = 0;
};

}  // namespace platform
