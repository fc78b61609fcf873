// Writes the paper map's picture as a PNG and, beside it, a JSON file of how a world point lands on it:
// the balance report draws its heat maps over this picture.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/school/SchoolAssets.h"
#include "engine/core/Color.h"
#include "game/tasks/Map.h"
#include "platform/Screenshot.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("Usage: yoake-map-picture PICTURE.png PLACEMENT.json\n", stderr);
    return 2;
  }
  const content::SchoolMapPicture& picture = content::SchoolAssets::MapPicture();
  const engine::Texture& texture = *picture.floors.front();  // the ground floor
  // The PNG's first row is the top; the texture's is the bottom.
  std::vector<std::uint8_t> rgba;
  rgba.reserve(texture.pixels.size());
  for (int y = texture.height - 1; y >= 0; --y) {
    const auto row = texture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * texture.width * 4;
    rgba.insert(rgba.end(), row, row + texture.width * 4);
  }
  std::string error;
  if (!platform::WritePng(argv[1], texture.width, texture.height, rgba, error)) {
    std::fprintf(stderr, "yoake-map-picture: %s\n", error.c_str());
    return 1;
  }
  // The map point of a world point is linear in x and in z: two points give the whole of it.
  const engine::Vec2 origin = game::Map::CalcMapPoint({0, 0, 0});
  const engine::Vec2 unit = game::Map::CalcMapPoint({1, 0, 1});
  const nlohmann::ordered_json placement{
      {"width", texture.width},
      {"height", texture.height},
      {"mapMin", {picture.mapMin.x, picture.mapMin.y}},
      {"pixelsPerMapUnit", picture.pixelsPerMapUnit},
      {"mapPerWorldX", unit.x - origin.x},
      {"mapPerWorldZ", unit.y - origin.y},
      {"mapAtWorldOrigin", {origin.x, origin.y}},
  };
  std::ofstream out(argv[2]);
  out << placement.dump(2) << "\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "yoake-map-picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
