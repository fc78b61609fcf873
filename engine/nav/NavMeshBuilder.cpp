/*
 * Turns a triangle mesh into a Detour navigation mesh made of square tiles. Prepare flattens the
 * mesh into Recast's arrays and sorts triangle numbers by tile; BuildTile then takes one tile from
 * triangles through voxels, regions and contours to polygons, with the cell counts TileConfig
 * works out. Build sets up the empty mesh first, because the number of tiles decides how many
 * polygons a tile may hold, and BuildTile needs that limit. Tiles are computed in parallel from
 * read-only data, while adding them to the mesh stays on the calling thread.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "engine/core/Log.h"
#include "engine/core/ParallelFor.h"

namespace engine {

namespace {

// Polygon flag of walkable ground; the query filter accepts it.
constexpr unsigned short kWalkableFlag = 1;
// Detour packs salt, tile and polygon into a 32-bit reference; the salt needs 10 bits.
constexpr int kTileAndPolyBits = 22;
// Leaves at least 22 - 14 = 8 bits for polygons, so a tile can hold 256 of them even on the
// largest grid.
constexpr int kMaxTileBits = 14;

// Recast objects come from Recast's own allocator and must go back through its matching free
// function. With these deleters in a unique_ptr, BuildTile can return early at a failed step and
// still release what it holds.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Smallest number of bits whose power of two is at least value: 1 gives 0, 4 gives 2, 5 gives 3.
// It rounds up so that the tile table has room for the whole grid.
int IntLog2(unsigned int value) {
  int bits = 0;
  while ((1u << bits) < value) ++bits;
  return bits;
}

// The input as Recast wants it, with triangles sorted into the tiles their footprint touches.
struct Geometry {
  // Three floats per mesh position, unused positions included, so the mesh's own indices stay
  // valid.
  std::vector<float> vertices;
  std::vector<int> triangles;
  // Box around the vertices that the kept triangles use; its low corner is the origin of the tile
  // grid.
  float bmin[3]{};
  float bmax[3]{};
  // Both counts stay 0 when no triangle was kept, which is why Build raises the tile count to at
  // least 1.
  int tilesX = 0;
  int tilesZ = 0;
  std::vector<std::vector<int>> trianglesOfTile;  // triangle numbers, per tile x + z * tilesX
};

Geometry Prepare(const Mesh& mesh, const NavMeshSettings& settings) {
  Geometry geometry;
  geometry.vertices.reserve(mesh.positions.size() * 3);
  for (const Vec3& p : mesh.positions) geometry.vertices.insert(geometry.vertices.end(), {p.x, p.y, p.z});
  const std::size_t vertexCount = mesh.positions.size();
  std::size_t skipped = 0;
  // The i + 2 test drops one or two indices left over at the end: 8 indices give two triangles.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // A bad index must be caught here, since the loops below look up vertices without a check.
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      ++skipped;
      continue;
    }
    geometry.triangles.insert(geometry.triangles.end(), {int(a), int(b), int(c)});
  }
  if (skipped > 0) {
    Log::Write("NavMesh build: skipped " + std::to_string(skipped) + " triangles with indices outside the mesh");
  }
  if (geometry.triangles.empty()) return geometry;

  // Measured over the triangles' vertices rather than the whole list, so a stray unused vertex
  // does not stretch the grid.
  std::fill(std::begin(geometry.bmin), std::end(geometry.bmin), INFINITY);
  std::fill(std::begin(geometry.bmax), std::end(geometry.bmax), -INFINITY);
  for (int index : geometry.triangles) {
    for (int k = 0; k < 3; ++k) {
      geometry.bmin[k] = std::min(geometry.bmin[k], geometry.vertices[index * 3 + k]);
      geometry.bmax[k] = std::max(geometry.bmax[k], geometry.vertices[index * 3 + k]);
    }
  }
  // With 64 cells of 0.25 a tile is 16 units wide, and a map 40 units long needs ceil(2.5) = 3
  // tiles. The minimum of 1 covers geometry without extent on an axis, such as a single upright
  // wall.
  const float tileWidth = settings.tileSize * settings.cellSize;
  geometry.tilesX = std::max(1, int(std::ceil((geometry.bmax[0] - geometry.bmin[0]) / tileWidth)));
  geometry.tilesZ = std::max(1, int(std::ceil((geometry.bmax[2] - geometry.bmin[2]) / tileWidth)));
  geometry.trianglesOfTile.resize(std::size_t(geometry.tilesX) * geometry.tilesZ);

  // A tile rasterises its border too, so a triangle belongs to every tile whose bordered box it touches.
  const float border = (std::ceil(settings.agentRadius / settings.cellSize) + 3) * settings.cellSize;
  // The border above has to equal borderSize * cs from TileConfig. If it were smaller, BuildTile
  // would miss triangles at the rim of its padded box.
  const int triangleCount = int(geometry.triangles.size() / 3);
  for (int t = 0; t < triangleCount; ++t) {
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (int k = 0; k < 3; ++k) {
      const float* v = &geometry.vertices[geometry.triangles[t * 3 + k] * 3];
      minX = std::min(minX, v[0]);
      maxX = std::max(maxX, v[0]);
      minZ = std::min(minZ, v[2]);
      maxZ = std::max(maxZ, v[2]);
    }
    // With tiles of 16, a border of 1.25 and the grid starting at 0, a triangle from x 15 to 17
    // gives floor(13.75 / 16) = 0 and floor(18.25 / 16) = 1, so it goes into both tiles. The
    // clamps matter at the map's edge, where the border reaches past the grid and the floor gives
    // -1.
    const int x0 = std::max(0, int(std::floor((minX - border - geometry.bmin[0]) / tileWidth)));
    const int x1 = std::min(geometry.tilesX - 1, int(std::floor((maxX + border - geometry.bmin[0]) / tileWidth)));
    const int z0 = std::max(0, int(std::floor((minZ - border - geometry.bmin[2]) / tileWidth)));
    const int z1 = std::min(geometry.tilesZ - 1, int(std::floor((maxZ + border - geometry.bmin[2]) / tileWidth)));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) geometry.trianglesOfTile[std::size_t(x + z * geometry.tilesX)].push_back(t);
    }
  }
  return geometry;
}

// Converts world units to whole cells, rounding against the agent: height and radius up, climb
// down. With cells 0.25 high, a height of 1.8 becomes 8 cells and a climb of 0.4 becomes 1. The
// bounds stay zero here, as they differ from tile to tile and BuildTile fills them in.
rcConfig TileConfig(const NavMeshSettings& settings) {
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  config.walkableHeight = int(std::ceil(settings.agentHeight / settings.cellHeight));
  config.walkableClimb = int(std::floor(settings.agentMaxClimb / settings.cellHeight));
  config.walkableRadius = int(std::ceil(settings.agentRadius / settings.cellSize));
  config.maxEdgeLen = int(settings.edgeMaxLength / settings.cellSize);
  config.maxSimplificationError = settings.edgeMaxError;
  // The setting is the side of a square in cells, while Recast wants an area: 8 becomes 64 cells.
  config.minRegionArea = int(settings.regionMinSize * settings.regionMinSize);
  config.mergeRegionArea = int(settings.regionMergeSize * settings.regionMergeSize);
  config.maxVertsPerPoly = settings.vertsPerPoly;
  config.tileSize = settings.tileSize;
  // The margin lets erosion and region building see the neighbouring ground, so that polygons of
  // adjacent tiles meet at the shared edge. A radius of 2 cells gives a border of 5, and a tile of
  // 64 is rasterised 74 cells wide.
  config.borderSize = config.walkableRadius + 3;
  config.width = config.tileSize + config.borderSize * 2;
  config.height = config.tileSize + config.borderSize * 2;
  // Recast takes either 0, which turns off the extra height samples, or at least 0.9 cells, so
  // smaller settings become 0.
  config.detailSampleDist =
      settings.detailSampleDistance < 0.9f ? 0 : settings.cellSize * settings.detailSampleDistance;
  config.detailSampleMaxError = settings.cellHeight * settings.detailSampleMaxError;
  return config;
}

// One tile's Detour data (dtAlloc'ed); none when the tile holds no walkable polygon.
struct TileData {
  // A plain pointer without an owner: Build must hand it to the mesh or free it.
  unsigned char* data = nullptr;
  int size = 0;
  // Set without data when the tile exceeds Detour's limits, so that Build can log it after the
  // parallel part.
  bool tooDense = false;
};

// Reads only the shared geometry and settings, so tiles are built side by side.
TileData BuildTile(const Geometry& geometry, const NavMeshSettings& settings, int tileX, int tileZ, int maxPolys) {
  const std::vector<int>& chosen = geometry.trianglesOfTile[std::size_t(tileX + tileZ * geometry.tilesX)];
  if (chosen.empty()) return {};

  rcConfig config = TileConfig(settings);
  const float tileWidth = config.tileSize * config.cs;
  const float pad = config.borderSize * config.cs;
  // The tile's own square, widened by the border on its four sides. With tiles of 16 and a pad of
  // 1.25, tile 1 spans 14.75 to 33.25 from the grid's origin. Height is not tiled, so the whole
  // map's range is used.
  config.bmin[0] = geometry.bmin[0] + tileX * tileWidth - pad;
  config.bmin[1] = geometry.bmin[1];
  config.bmin[2] = geometry.bmin[2] + tileZ * tileWidth - pad;
  config.bmax[0] = geometry.bmin[0] + (tileX + 1) * tileWidth + pad;
  config.bmax[1] = geometry.bmax[1];
  config.bmax[2] = geometry.bmin[2] + (tileZ + 1) * tileWidth + pad;

  // One context per call, with logging and timers off, so parallel tiles share no Recast state.
  rcContext context(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                     config.ch)) {
    return {};
  }
  std::vector<int> triangles;
  triangles.reserve(chosen.size() * 3);
  for (int t : chosen) {
    triangles.insert(triangles.end(), geometry.triangles.begin() + t * 3, geometry.triangles.begin() + t * 3 + 3);
  }
  const int vertexCount = int(geometry.vertices.size() / 3);
  const int triangleCount = int(chosen.size());
  // Triangles start as unwalkable and the next call changes just those within the slope limit. The
  // others are still rasterised, which is how walls and steep faces block the way.
  std::vector<unsigned char> areas(chosen.size(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(), vertexCount, triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, triangles.data(), areas.data(),
                            triangleCount, *solid, config.walkableClimb)) {
    return {};
  }
  // This filter has to come first: it can make spans walkable again, and would undo the ledge
  // filter's work if it ran after it.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    return {};
  }
  // The later steps read the compact field, so this memory is given back early; several tiles may
  // be in progress at once.
  solid.reset();
  // Watershed regions: the cleanest polygons, and the build cost is paid once thanks to the cache.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
      !rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea, config.mergeRegionArea)) {
    return {};
  }
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
      contours->nconts == 0) {
    return {};
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) || polys->npolys == 0) {
    return {};
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return {};
  }
  // Vertices are numbered with 16 bits and polygon numbers must fit the bits Build left for them.
  // Testing here, before Detour's data is made, lets the tile be reported as too dense instead of
  // looking empty.
  if (polys->nverts >= 0xffff || polys->npolys > maxPolys) return {.tooDense = true};
  // Detour's filter compares these flags with the ones it accepts, so a polygon left at 0 could
  // not be used by a query.
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the rounded cell counts in config.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  params.tileX = tileX;
  // Detour's second tile axis runs along world z.
  params.tileY = tileZ;
  params.tileLayer = 0;
  // Recast has already taken the border off this box, whereas config.bmin and config.bmax still
  // include it and would place the tile wrongly.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  TileData tile;
  if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) return {};
  return tile;
}

}  // namespace

std::shared_ptr<const NavMeshData> NavMeshBuilder::Build(const Mesh& mesh, const NavMeshSettings& settings,
                                                         unsigned threads) {
  const Geometry geometry = Prepare(mesh, settings);
  const float tileWidth = settings.tileSize * settings.cellSize;

  dtNavMeshParams params{};
  rcVcopy(params.orig, geometry.bmin);
  params.tileWidth = tileWidth;
  params.tileHeight = tileWidth;
  // A grid of 100 tiles needs 7 bits, giving room for 128 tiles and 1 << 15 = 32768 polygons in
  // each. More tiles therefore mean fewer polygons per tile.
  const unsigned int tileCount = unsigned(std::max(1, geometry.tilesX * geometry.tilesZ));
  const int tileBits = IntLog2(tileCount);
  if (tileBits > kMaxTileBits) {
    Log::Write("NavMesh build: the map needs " + std::to_string(tileCount) + " tiles, more than " +
               std::to_string(1 << kMaxTileBits) + "; use a larger tile size");
  }
  // The clamp keeps the parameters valid for init when the map is too large; the caller then gets
  // a mesh without tiles.
  params.maxTiles = 1 << std::min(tileBits, kMaxTileBits);
  params.maxPolys = 1 << (kTileAndPolyBits - std::min(tileBits, kMaxTileBits));

  DetourNavMeshPtr navMesh(dtAllocNavMesh());
  if (!navMesh || dtStatusFailed(navMesh->init(&params))) {
    Log::Write("NavMesh build: Detour could not make the mesh");
    return nullptr;
  }
  if (geometry.triangles.empty()) {
    Log::Write("NavMesh build: no triangles to build from");
  } else if (tileBits <= kMaxTileBits) {
    // One slot per tile, written by its own task alone, so the tasks need no lock.
    std::vector<TileData> tiles(std::size_t(geometry.tilesX) * geometry.tilesZ);
    ParallelFor(
        tiles.size(),
        [&](std::size_t i) {
          // Undoes x + z * tilesX: with 3 tiles in a row, index 7 is x 1, z 2.
          tiles[i] = BuildTile(geometry, settings, int(i) % geometry.tilesX, int(i) / geometry.tilesX, params.maxPolys);
        },
        threads);
    // Added in row order on this thread, as one thread would build them, so the mesh is the same to the byte.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const TileData& tile = tiles[i];
      if (tile.tooDense) {
        Log::Write("NavMesh build: tile " + std::to_string(int(i) % geometry.tilesX) + "," +
                   std::to_string(int(i) / geometry.tilesX) +
                   " is too dense and was left out; use a smaller tile size");
      }
      if (!tile.data) continue;
      // With DT_TILE_FREE_DATA the mesh owns the bytes once the tile is added. On failure they
      // still belong to this function and are freed here.
      if (dtStatusFailed(navMesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(tile.data);
    }
  }
  return std::make_shared<const NavMeshData>(std::move(navMesh), settings);
}

}  // namespace engine
