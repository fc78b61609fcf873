#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// An RGBA8 image made in code. The renderer uploads it once and again whenever version changes.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row 0 is the bottom row; empty once given up to the renderer
  bool repeat = true;                // wrap, or clamp to the edge
  bool filter = true;                // linear, or nearest
  // Filtered pictures seen smaller than they are (a floor down a corridor) are read from halved copies,
  // which take a third more memory; one never drawn below half its size does without them.
  bool mipmaps = true;
  // For a picture that never changes once made: the renderer's copy becomes the only one, and pixels is
  // emptied after the upload (on software GL the renderer's copy is in main memory too, so it would
  // otherwise be held twice). Width and height stay.
  bool releaseAfterUpload = false;
  // For a picture given up after one renderer's upload that another renderer in the process may still
  // want (one made once for the whole process): paints the same pixels again.
  std::function<void(Texture&)> repaint;
  std::uint64_t version = 1;

  Texture() = default;
  Texture(std::string textureName, int w, int h, Color fill = Color::White());
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  // Alpha-blends color over the pixel.
  void BlendPixel(int x, int y, Color color);
  void MarkChanged() { ++version; }
  // Whether pixels holds the whole picture (not so once given up to the renderer).
  bool HasPixels() const {
    return width > 0 && height > 0 && pixels.size() >= static_cast<std::size_t>(width) * height * 4;
  }
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
