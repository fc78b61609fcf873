#include "platform/GlTextureCache.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <vector>

#include "engine/core/ContentFault.h"
#include "platform/MipChain.h"

namespace platform {

GlTextureCache::GlTextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white_);
}

void GlTextureCache::Upload(const engine::Texture& texture, GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 is the bottom row in both the engine's images and GL's.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels.data());
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture.filter && texture.mipmaps) {
    // Mipmaps keep tiled floors from shimmering into noise down a long corridor; blending two of
    // them for each pixel costs software GL more than it shows in the dark.
    std::vector<std::uint8_t> halves[2];
    const std::uint8_t* level = texture.pixels.data();
    int width = texture.width, height = texture.height, levels = 0;
    while (width > 1 || height > 1) {
      std::vector<std::uint8_t>& out = halves[levels % 2];
      MipChain::Halve(level, width, height, out, width, height);
      level = out.data();
      glTexImage2D(GL_TEXTURE_2D, ++levels, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    const GLint filter = texture.filter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
}

GLuint GlTextureCache::Get(const engine::TextureRef& texture) {
  if (!texture) return white_;
  auto it = entries_.find(texture.get());
  if (it != entries_.end() && it->second.source.expired()) {
    glDeleteTextures(1, &it->second.name);
    entries_.erase(it);
    it = entries_.end();
  }
  // Up to date: the picture's own pixels may be gone by now, given up after the upload.
  if (it != entries_.end() && it->second.version == texture->version) return it->second.name;
  if (!texture->HasPixels() && texture->repaint) texture->repaint(*texture);
  if (!texture->HasPixels()) {
    // Pixels given up to another renderer: a picture that gives them up without a way to paint them
    // again is for one renderer only.
    if (texture->releaseAfterUpload) {
      engine::ContentFault::Report("GlTextureCache", "picture \"" + texture->name + "\" went to another renderer");
    }
    return white_;
  }
  if (it == entries_.end()) {
    Entry entry{texture, 0, 0};
    glGenTextures(1, &entry.name);
    it = entries_.emplace(texture.get(), entry).first;
  }
  Entry& entry = it->second;
  Upload(*texture, entry.name);
  entry.version = texture->version;
  if (texture->releaseAfterUpload) {
    std::vector<std::uint8_t>().swap(texture->pixels);
    releasedPixels_ = true;
  }
  return entry.name;
}

void GlTextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
#ifdef __GLIBC__
  // The pictures were painted on helper threads, whose heaps keep freed memory from the system until
  // asked to give it back; once after a scene's pictures are uploaded, not every frame.
  if (releasedPixels_) malloc_trim(0);
#endif
  releasedPixels_ = false;
}

}  // namespace platform
