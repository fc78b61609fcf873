#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "platform/Gl.h"

namespace platform {

// Uploads each texture once and again whenever its version changes; frees it with its last reference.
// A texture marked releaseAfterUpload gives up its pixels once uploaded: the GL copy is then the only one,
// and another renderer has the texture's repaint, if any, paint them again.
class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for an image, or a white pixel for none (so untextured surfaces share one shader).
  GLuint Get(const engine::TextureRef& texture);
  GLuint White() const { return white_; }
  // Frees the GL copies of textures nobody holds any more, and gives the system back the memory of
  // pixels released since the last call.
  void Collect();
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> source;
    GLuint name = 0;
    std::uint64_t version = 0;
  };
  static void Upload(const engine::Texture& texture, GLuint name);

  std::unordered_map<const engine::Texture*, Entry> entries_;
  GLuint white_ = 0;
  bool releasedPixels_ = false;
};

}  // namespace platform
