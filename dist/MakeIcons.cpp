// Writes the game's icon as PNGs into a hicolor icon tree: OUT/NxN/apps/yoake.png for each size given.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/textures/GameIcon.h"
#include "platform/Screenshot.h"

namespace {

bool WriteIcon(const std::filesystem::path& root, int size) {
  const std::vector<std::uint8_t> rgba = content::PaintGameIcon(size).Rgba();
  const std::string folder = std::to_string(size) + "x" + std::to_string(size);
  const std::filesystem::path file = root / folder / "apps" / "yoake.png";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (ec || !platform::WritePng(file.string(), size, size, rgba, error)) {
    std::fprintf(stderr, "yoake-icons: %s\n", ec ? ec.message().c_str() : error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("Usage: yoake-icons OUTPUT-FOLDER SIZE...\n", stderr);
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "yoake-icons: '%s' is no icon size (16 to 1024)\n", argv[i]);
      return 2;
    }
    if (!WriteIcon(argv[1], size)) return 1;
  }
  return 0;
}
