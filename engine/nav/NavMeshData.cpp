/*
 * Owns a finished Detour mesh together with its settings and converts it to and from a flat run of
 * bytes. ToBytes writes the mesh parameters, a tile count, and then a size and the raw data for
 * each filled tile. FromBytes reads the same order back through Reader, which checks lengths, and
 * rebuilds the mesh tile by tile. The two must change together.
 */
#include "engine/nav/NavMeshData.h"

#include <cstdint>
#include <cstring>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"

namespace engine {

void DetourNavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMeshData::NavMeshData(DetourNavMeshPtr mesh, const NavMeshSettings& settings)
    : mesh_(std::move(mesh)), settings_(settings) {}

NavMeshData::~NavMeshData() = default;

int NavMeshData::TileCount() const {
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // getMaxTiles counts slots, not tiles, and an unfilled slot has no header.
    if (tile && tile->header && tile->dataSize > 0) ++count;
  }
  return count;
}

int NavMeshData::PolygonCount() const {
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header && tile->dataSize > 0) count += tile->header->polyCount;
  }
  return count;
}

namespace {

template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
  // Copies the object's memory as it lies, so T must be a plain type without pointers, and the
  // bytes follow this machine's layout.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Reads fixed-size values off the front of a byte span; fails rather than reading past the end.
class Reader {
 public:
  // Keeps a view, not a copy: the bytes must outlive the reader and the pieces it gives out.
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    // On failure neither value nor the reading position changes.
    if (bytes_.size() < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data(), sizeof(T));
    bytes_ = bytes_.subspan(sizeof(T));
    return true;
  }
  bool Take(std::size_t size, std::span<const unsigned char>& piece) {
    if (bytes_.size() < size) return false;
    piece = bytes_.first(size);
    bytes_ = bytes_.subspan(size);
    return true;
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::span<const unsigned char> bytes_;
};

}  // namespace

std::vector<unsigned char> NavMeshData::ToBytes() const {
  const dtNavMesh& mesh = *mesh_;
  std::vector<unsigned char> out;
  Put(out, *mesh.getParams());
  // TileCount uses the same test as the loop below; if they differed, FromBytes would misread the
  // data.
  Put(out, static_cast<std::uint32_t>(TileCount()));
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header || tile->dataSize <= 0) continue;
    Put(out, static_cast<std::uint32_t>(tile->dataSize));
    out.insert(out.end(), tile->data, tile->data + tile->dataSize);
  }
  return out;
}

std::shared_ptr<const NavMeshData> NavMeshData::FromBytes(std::span<const unsigned char> bytes,
                                                          const NavMeshSettings& settings) {
  Reader reader(bytes);
  dtNavMeshParams params{};
  std::uint32_t tileCount = 0;
  if (!reader.Get(params) || !reader.Get(tileCount)) return nullptr;
  // Reject a count that the mesh has no slots for before anything is allocated.
  if (params.maxTiles <= 0 || tileCount > static_cast<std::uint32_t>(params.maxTiles)) return nullptr;

  DetourNavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;
  for (std::uint32_t i = 0; i < tileCount; ++i) {
    std::uint32_t size = 0;
    std::span<const unsigned char> piece;
    // A tile must at least hold its header, because addTile reads that first.
    if (!reader.Get(size) || size < sizeof(dtMeshHeader) || !reader.Take(size, piece)) return nullptr;
    // Detour releases tiles with dtFree, so the copy has to come from dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, piece.data(), size);
    // Detour checks the tile's magic and version; on success the mesh frees the data.
    if (dtStatusFailed(mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      // The failed tile is still owned here; tiles added earlier are released along with mesh.
      dtFree(data);
      return nullptr;
    }
  }
  // Leftover bytes mean the data does not match this layout, so the whole mesh is refused.
  if (!reader.AtEnd()) return nullptr;
  return std::make_shared<const NavMeshData>(std::move(mesh), settings);
}

}  // namespace engine
