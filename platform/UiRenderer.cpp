/*
 * Turns the scene's images and texts into one frame's list of textured quads, then draws that
 * list. Draw walks the graphics in draw order; AddImage and AddText each work out a rectangle and
 * its texture for AddQuad, which appends six vertices and extends the last batch or opens a new
 * one. Texts come from a cache of rasterized pictures keyed by TextRequest and aged by the frame
 * counter. A current GL context is needed from construction to destruction.
 */
#include "platform/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/GlTextureCache.h"
#include "platform/Shaders.h"

namespace platform {

namespace {

using engine::Vec2;
using engine::Vec4;

// Counted in calls of Draw: a text last used in frame 100 is kept through frame 400 and dropped in
// frame 401.
constexpr long kKeepUnusedTextFrames = 300;

// Alpha is clamped before it scales the colour: (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0,
// 0.5).
engine::Color Premultiplied(const engine::Color& c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {c.r * a, c.g * a, c.b * a, a};
}

}  // namespace

// Mixes in the fields that TextRequest's equality compares, because equal requests must hash
// alike. A field added there but not here would only cost more collisions.
std::size_t UiRenderer::RequestHash::operator()(const TextRequest& request) const {
  std::size_t hash = std::hash<std::string>()(request.text);
  auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
  mix(static_cast<std::size_t>(request.font));
  mix(static_cast<std::size_t>(request.pixelSize));
  mix(static_cast<std::size_t>(request.wrapWidth));
  mix(static_cast<std::size_t>(request.alignment));
  mix(std::hash<float>()(request.lineSpacing));
  return hash;
}

UiRenderer::UiRenderer(GlTextureCache& textures) : textures_(textures) {
  // Made at once, so that the first radial fill of a night does not stall a frame on compiling.
  for (const Kind kind : {Kind::Image, Kind::Solid, Kind::Radial, Kind::Glyphs}) {
    const char* defines = kind == Kind::Solid    ? "#define SOLID\n"
                          : kind == Kind::Radial ? "#define RADIAL\n"
                          : kind == Kind::Glyphs ? "#define GLYPHS\n"
                                                 : "";
    auto& program = programs_[static_cast<int>(kind)];
    program = std::make_unique<GlProgram>("ui", shaders::kUiVertex, shaders::kUiFragment, defines);
    program->Use();
    program->Set("uTexture", 0);
  }
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so vertexBuffer_ is
  // bound first; Draw can later refill the same buffer without setting the attributes again.
  auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 2, offsetof(Vertex, local));
  attribute(3, 4, offsetof(Vertex, color));
  attribute(4, 4, offsetof(Vertex, params));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  for (auto& [request, cached] : texts_) glDeleteTextures(1, &cached.texture);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// Turns the corners on the CPU, so that quads with different turns can share a batch. With the
// pivot at (10, 10) and a quarter turn, the corner (14, 10) lands on (10, 14).
void UiRenderer::AddQuad(GLuint texture, Kind kind, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec2 localMin,
                         Vec2 localMax, const engine::Color& color, const Vec4& params, const Turn& turn) {
  const engine::Color c = Premultiplied(color);
  if (c.a <= 0.0f) return;
  const float cosine = std::cos(turn.radians), sine = std::sin(turn.radians);
  auto vertex = [&](float x, float y, float u, float v, float lx, float ly) {
    const Vec2 offset = Vec2(x, y) - turn.pivot;
    const Vec2 at = turn.pivot + Vec2(offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine);
    vertices_.push_back(
        {{at.x, at.y}, {u, v}, {lx, ly}, {c.r, c.g, c.b, c.a}, {params.x, params.y, params.z, params.w}});
  };
  const auto first = static_cast<GLint>(vertices_.size());
  vertex(min.x, min.y, uvMin.x, uvMin.y, localMin.x, localMin.y);
  vertex(max.x, min.y, uvMax.x, uvMin.y, localMax.x, localMin.y);
  vertex(max.x, max.y, uvMax.x, uvMax.y, localMax.x, localMax.y);
  vertex(min.x, min.y, uvMin.x, uvMin.y, localMin.x, localMin.y);
  vertex(max.x, max.y, uvMax.x, uvMax.y, localMax.x, localMax.y);
  vertex(min.x, max.y, uvMin.x, uvMax.y, localMin.x, localMax.y);
  // Only the last batch can grow: joining an earlier one would draw this quad beneath those added
  // in between. Two images with one sprite and a text between them therefore make three batches.
  if (!batches_.empty() && batches_.back().texture == texture && batches_.back().kind == kind) {
    batches_.back().count += 6;
  } else {
    batches_.push_back({texture, kind, first, 6});
  }
}

void UiRenderer::AddImage(const engine::Image& image, const engine::UIRect& screenRect, const Turn& turn) {
  Vec2 min = screenRect.min;
  Vec2 max = screenRect.max;
  Vec2 uvMin(0), uvMax(1);
  GLuint texture = textures_.White();
  const engine::Sprite* sprite = image.sprite.get();
  if (sprite && sprite->texture) {
    texture = textures_.Get(sprite->texture);
    uvMin = sprite->uvMin;
    uvMax = sprite->uvMax;
    const Vec2 pixels = sprite->PixelSize();
    if (image.preserveAspect && pixels.x > 0 && pixels.y > 0) {
      // Fit the picture inside the rectangle, centred.
      const Vec2 size = max - min;
      // The smaller ratio wins, so neither side overflows. A 50 by 50 sprite in a 200 by 100
      // rectangle gets min(4, 2) = 2, is shown 100 by 100, and starts 50 pixels in from the left.
      const float fit = std::min(size.x / pixels.x, size.y / pixels.y);
      const Vec2 shown = pixels * fit;
      min = (min + max - shown) * 0.5f;
      max = min + shown;
    }
  }
  Vec2 localMin(0), localMax(1);
  Vec4 params(0);
  if (image.type == engine::Image::Type::Filled) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // The straight fills shorten the rectangle and the texture coordinates by the same share, so
    // the picture is cut off, not squeezed: at 0.25 a horizontal fill shows the left quarter at
    // full size.
    switch (image.fillMethod) {
      case engine::Image::FillMethod::Horizontal:
        max.x = min.x + (max.x - min.x) * amount;
        uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * amount;
        localMax.x = amount;
        break;
      case engine::Image::FillMethod::Vertical:
        max.y = min.y + (max.y - min.y) * amount;
        uvMax.y = uvMin.y + (uvMax.y - uvMin.y) * amount;
        localMax.y = amount;
        break;
      case engine::Image::FillMethod::Radial360:
        params = Vec4(amount, image.fillClockwise ? 1.0f : -1.0f, 0, 0);
        break;
    }
  }
  // The direction is 1 or -1 for a radial fill and 0 otherwise, so it marks the kind. It is tested
  // first because a radial fill without a sprite has the white texture too.
  const Kind kind = params.y != 0.0f ? Kind::Radial : texture == textures_.White() ? Kind::Solid : Kind::Image;
  AddQuad(texture, kind, min, max, uvMin, uvMax, localMin, localMax, image.DrawColor(), params, turn);
}

// The reference points into the cache. Adding other texts leaves it valid, but DropUnusedTexts may
// erase its entry.
const UiRenderer::CachedText& UiRenderer::TextTexture(const TextRequest& request) {
  auto it = texts_.find(request);
  if (it == texts_.end()) {
    const TextBitmap bitmap = rasterizer_.Rasterize(request);
    CachedText cached;
    cached.width = bitmap.width;
    cached.height = bitmap.height;
    cached.padding = bitmap.padding;
    int left = bitmap.width, right = 0, bottom = bitmap.height, top = 0;
    for (int row = 0; row < bitmap.height; ++row) {
      const std::uint8_t* texel = bitmap.coverageAndShadow.data() + static_cast<std::size_t>(row) * bitmap.width * 2;
      for (int x = 0; x < bitmap.width; ++x, texel += 2) {
        if (texel[0] == 0 && texel[1] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        bottom = std::min(bottom, row);
        top = std::max(top, row + 1);
      }
    }
    if (left < right) {
      // right and top are one past the last inked texel: ink in columns 10 to 19 of a 100 wide
      // picture gives left 10 and right 20, and the box runs from 9 to 21.
      cached.inkMin = Vec2(std::max(0, left - 1), std::max(0, bottom - 1));
      cached.inkMax = Vec2(std::min(bitmap.width, right + 1), std::min(bitmap.height, top + 1));
    }
    if (left < right) {
      glGenTextures(1, &cached.texture);
      glBindTexture(GL_TEXTURE_2D, cached.texture);
      // Rows are packed at two bytes a pixel, so a 3 pixel row has 6 bytes; under GL's default
      // alignment of 4 it would be read as 8.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, bitmap.width, bitmap.height, 0, GL_RG, GL_UNSIGNED_BYTE,
                   bitmap.coverageAndShadow.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A blank text is stored as well, with texture 0, so it is not rasterized again in each frame.
    it = texts_.emplace(request, cached).first;
  }
  it->second.lastUsed = frame_;
  return it->second;
}

void UiRenderer::AddText(const engine::Text& text, const engine::UIRect& screenRect, float scale) {
  if (text.text.empty()) return;
  TextRequest request;
  request.text = text.text;
  request.font = text.font;
  // A new canvas scale makes a new request and a freshly drawn picture: size 14 at scale 1.5 asks
  // for 21 pixels.
  request.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  const Vec2 size = screenRect.Size();
  // At least 1, because 0 would mean no wrapping.
  request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(size.x))) : 0;
  request.alignment = text.alignment;
  request.lineSpacing = text.lineSpacing;
  const CachedText& cached = TextTexture(request);
  if (!cached.texture) return;

  // Relies on the order of TextAlignment's values, three columns to a row: slot 5 gives column 2
  // and row 1, right and middle.
  const int slot = static_cast<int>(text.alignment);
  const int column = slot % 3;  // left, centre, right
  const int row = slot / 3;     // top, middle, bottom
  const float w = static_cast<float>(cached.width);
  const float h = static_cast<float>(cached.height);
  // The padding hangs outside the rectangle, so that the text meets the edge. Right-aligned at 300
  // with width 120 and padding 4, x is 184 and the picture ends at 304.
  const float pad = static_cast<float>(cached.padding);
  // A wrapped text's picture is as wide as the rectangle, so any column puts it right on it.
  const float x = column == 0   ? screenRect.min.x - pad
                  : column == 1 ? screenRect.Center().x - w * 0.5f
                                : screenRect.max.x - w + pad;
  const float y = row == 0   ? screenRect.max.y - h + pad
                  : row == 1 ? screenRect.Center().y - h * 0.5f
                             : screenRect.min.y - pad;
  // Whole pixels keep the glyphs as sharp as they were drawn.
  const Vec2 min(std::round(x), std::round(y));
  const Vec2 picture(w, h);
  AddQuad(cached.texture, Kind::Glyphs, min + cached.inkMin, min + cached.inkMax, cached.inkMin / picture,
          cached.inkMax / picture, Vec2(0), Vec2(1), text.DrawColor(), Vec4(0, 0, 0, text.shadow ? 0.75f : 0.0f),
          Turn{});
}

// Runs after the frame's graphics are added, so that texts in this frame's batches carry its
// number and keep their textures.
void UiRenderer::DropUnusedTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepUnusedTextFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiRenderer::Draw(const engine::Scene& scene, Vec2 screenSize) {
  ++frame_;
  vertices_.clear();
  batches_.clear();
  engine::UISystem::DrawOrder(scene, graphics_);
  for (const engine::Graphic* graphic : graphics_) {
    const auto* rect = graphic->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::UIRect screenRect = rect->ScreenRect();
    if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
      // An image turns in the screen's plane about its pivot, as the map's arrow does.
      AddImage(*image, screenRect, {glm::radians(graphic->Object().EulerAngles().z), rect->ScreenPosition()});
    } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
      AddText(*text, screenRect, rect->CanvasScale());
    }
  }
  DropUnusedTexts();
  if (vertices_.empty()) return;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Matches the premultiplied colours: the source is added as it is, and the frame beneath is
  // dimmed by one minus its alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  GlProgram* bound = nullptr;
  for (const Batch& batch : batches_) {
    GlProgram& program = *programs_[static_cast<int>(batch.kind)];
    if (&program != bound) {
      program.Use();
      program.Set("uScreen", screenSize);
      bound = &program;
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  glBindVertexArray(0);
  // Blending is switched off again, but depth test and culling stay disabled for whatever is drawn
  // next.
  glDisable(GL_BLEND);
}

}  // namespace platform
