// Writes the game's icon as PNGs: into a hicolor icon tree (OUT/NxN/apps/yoake.png for each size given), or
// with --web flat into one folder for a web app's manifest (OUT/icon-N.png, and OUT/icon-maskable-N.png for
// a size given as maskable:N).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/textures/GameIcon.h"
#include "platform/Screenshot.h"

namespace {

// Prefix of a size argument; recognised only together with --web.
constexpr std::string_view kMaskable = "maskable:";

struct IconFile {
  int size = 0;
  content::IconShape shape = content::IconShape::Tile;
};

// Creates the folders on the way to the file, then paints and writes the icon. Reports a failure
// on stderr and returns false.
bool WriteIcon(const std::filesystem::path& file, const IconFile& icon) {
  const std::vector<std::uint8_t> rgba = content::PaintGameIcon(icon.size, icon.shape).Rgba();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  // ec is tested, not the result of create_directories, which is also false when the folder
  // already exists. If ec is set, no write is tried and its message is the one printed.
  if (ec || !platform::WritePng(file.string(), icon.size, icon.size, rgba, error)) {
    std::fprintf(stderr, "yoake-icons: %s\n", ec ? ec.message().c_str() : error.c_str());
    return false;
  }
  return true;
}

// Size 48 gives ROOT/48x48/apps/yoake.png; with web, ROOT/icon-48.png, or
// ROOT/icon-maskable-48.png for the maskable shape.
std::filesystem::path IconPath(const std::filesystem::path& root, const IconFile& icon, bool web) {
  const std::string size = std::to_string(icon.size);
  if (!web) return root / (size + "x" + size) / "apps" / "yoake.png";
  return root / ((icon.shape == content::IconShape::Maskable ? "icon-maskable-" : "icon-") + size + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool web = argc > 1 && std::string_view(argv[1]) == "--web";
  if (web) ++first;
  // At least a folder and one size must follow the optional flag.
  if (argc < first + 2) {
    std::fputs(
        "Usage: yoake-icons [--web] OUTPUT-FOLDER SIZE...\n"
        "  --web: icon-SIZE.png files in OUTPUT-FOLDER; a size given as maskable:SIZE is the maskable icon\n",
        stderr);
    return 2;
  }
  const std::filesystem::path root = argv[first];
  for (int i = first + 1; i < argc; ++i) {
    std::string_view text = argv[i];
    IconFile icon;
    if (web && text.starts_with(kMaskable)) {
      icon.shape = content::IconShape::Maskable;
      text.remove_prefix(kMaskable.size());
    }
    icon.size = std::atoi(std::string(text).c_str());
    // atoi stops at the first non-digit and would take "48x" as 48, so the text is checked as
    // well. An empty text gives 0 and fails the lower limit.
    if (icon.size < 16 || icon.size > 1024 || text.find_first_not_of("0123456789") != std::string_view::npos) {
      std::fprintf(stderr, "yoake-icons: '%s' is no icon size (16 to 1024)\n", argv[i]);
      return 2;
    }
    // Stops at the first failure; icons already written stay. Exit code 1 means a failed write, 2
    // a wrong argument.
    if (!WriteIcon(IconPath(root, icon, web), icon)) return 1;
  }
  return 0;
}
