#include "platform/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/files/OutputFile.h"

namespace platform {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "there is no frame to save";
    return false;
  }
  // Encoded in memory and written by a file that checks every step: stb's own writer ignores a failed
  // write or close, which would leave a cut picture behind a run that says it succeeded.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
    error = "cannot encode the frame as PNG";
    return false;
  }
  return engine::OutputFile::WriteWhole(path, png, error);
}

}  // namespace platform
