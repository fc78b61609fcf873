/*
 * Checks that a navigation mesh is built once, stored under a key made from its geometry and
 * settings, and read back on the next request. The log tells the two apart: a build records a
 * line, a clean load records none, so tests clear the log before the call they judge. Meshes are
 * then put into a scene and walked, which shows that they work as well as exist. The later tests
 * spoil, block or replace the cache file and expect a usable mesh every time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/CacheFolder.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/NavTestMap.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::NavMeshCache;
using engine::NavMeshData;
using engine::NavMeshSettings;
using engine::NavMeshWorld;
using engine::Vec3;

// GoogleTest constructs the fixture anew for each test, so the cache folder, map and runtime are
// not carried from one test to the next.
class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Muted messages still reach Log::Recent, which the tests read. The setting outlives the
    // fixture, so TearDown must undo it.
    Log::SetMuted(true);
    Log::ClearRecent();
    runtime.Scenes().Register("Nav", [](engine::Scene&) {});
    runtime.LoadSceneNow("Nav");
  }
  void TearDown() override { Log::SetMuted(false); }

  // Puts the mesh into the active scene in place of the previous one and returns the corners from
  // the ground floor to the top storey, a route that needs both ramps. A failed search marks the
  // test as failed but still returns.
  std::vector<Vec3> PathOn(std::shared_ptr<const NavMeshData> data) {
    NavMeshWorld& world = runtime.ActiveScene()->System<NavMeshWorld>();
    world.SetNavMesh(std::move(data));
    std::vector<Vec3> corners;
    EXPECT_TRUE(world.CalculatePath(navtest::kGroundStart, navtest::kTopGoal, corners));
    return corners;
  }

  // Returns bare names, in whatever order the directory yields them; sort them before comparing
  // more than one.
  std::vector<fs::path> CacheFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(cache.Path())) files.push_back(entry.path().filename());
    return files;
  }

  testsupport::TempDir cache;
  engine::Mesh map = navtest::StoreyMap();
  NavMeshSettings settings;
  engine::Runtime runtime;
};

TEST_F(NavMeshCacheTest, SecondLoadComesFromDiskAndWalksTheSamePath) {
  const auto built = NavMeshCache::LoadOrBuild(map, settings, cache.Path());
  ASSERT_TRUE(built);
  EXPECT_EQ(Log::Recent().size(), 1u);
  EXPECT_TRUE(Log::Contains("building"));
  const fs::path file = NavMeshCache::FilePath(cache.Path(), NavMeshCache::Key(map, settings));
  EXPECT_EQ(CacheFiles(), std::vector<fs::path>{file.filename()});  // no temporary file left behind

  Log::ClearRecent();
  const auto loaded = NavMeshCache::LoadOrBuild(map, settings, cache.Path());
  ASSERT_TRUE(loaded);
  // A different object shows that the mesh was not simply handed back from memory.
  EXPECT_NE(loaded, built);
  EXPECT_TRUE(Log::Recent().empty());
  EXPECT_EQ(loaded->TileCount(), built->TileCount());
  EXPECT_EQ(loaded->PolygonCount(), built->PolygonCount());
  EXPECT_EQ(PathOn(loaded), PathOn(built));
}

// Tiles built side by side must make the mesh one thread makes, to the byte, or a cache written by one
// build would differ from another's.
TEST_F(NavMeshCacheTest, TilesBuiltOnSeveralThreadsGiveTheBytesOfOne) {
  engine::Mesh rows = map;
  navtest::AddFloor(rows, 0, 30, 10, 36, 0, 0);  // tiles in three rows as well as four columns
  for (const engine::Mesh* geometry : {&map, &rows}) {
    const auto alone = engine::NavMeshBuilder::Build(*geometry, settings, 1);
    ASSERT_TRUE(alone);
    // With a single tile there would be nothing to build side by side.
    EXPECT_GT(alone->TileCount(), 3);
    for (const unsigned threads : {3u, 0u}) {
      SCOPED_TRACE(threads);
      const auto together = engine::NavMeshBuilder::Build(*geometry, settings, threads);
      ASSERT_TRUE(together);
      EXPECT_EQ(together->TileCount(), alone->TileCount());
      EXPECT_EQ(together->PolygonCount(), alone->PolygonCount());
      // Comparing inside EXPECT_TRUE keeps a failure from printing both byte arrays.
      EXPECT_TRUE(together->ToBytes() == alone->ToBytes());
    }
  }
}

TEST_F(NavMeshCacheTest, OtherGeometryOrSettingsGetTheirOwnFile) {
  NavMeshSettings wider = settings;
  wider.agentRadius = 0.6f;
  engine::Mesh bigger = map;
  navtest::AddFloor(bigger, 60, 70, 0, 10, 0, 0);
  const auto key = NavMeshCache::Key(map, settings);
  EXPECT_NE(NavMeshCache::Key(map, wider), key);
  EXPECT_NE(NavMeshCache::Key(bigger, settings), key);

  NavMeshCache::LoadOrBuild(map, settings, cache.Path());
  Log::ClearRecent();
  const auto widerMesh = NavMeshCache::LoadOrBuild(map, wider, cache.Path());
  EXPECT_TRUE(Log::Contains("building"));
  EXPECT_FLOAT_EQ(widerMesh->Settings().agentRadius, 0.6f);
  // One file for the first settings and one for the wider agent; the bigger map only had its key
  // computed.
  EXPECT_EQ(CacheFiles().size(), 2u);
}

// One way to spoil a cache file: apply edits the bytes in place, and name labels a failure.
struct Damage {
  const char* name;
  std::function<void(std::vector<char>&)> apply;
};

TEST_F(NavMeshCacheTest, DamagedFileIsRebuiltWithOneLogLine) {
  const fs::path file = NavMeshCache::FilePath(cache.Path(), NavMeshCache::Key(map, settings));
  // This call also writes the intact file that is read below.
  const std::vector<Vec3> expected = PathOn(NavMeshCache::LoadOrBuild(map, settings, cache.Path()));
  std::vector<char> good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The edits index into the bytes, at offset 9 for one, so a missing or tiny file must stop the
  // test here.
  ASSERT_GT(good.size(), 100u);

  // XOR with a non-zero value always changes the byte. In a 900-byte file the tile flip lands at
  // offset 600. Appending leaves the original bytes intact, so only the extra length gives it
  // away.
  const Damage damages[] = {
      {"empty", [](std::vector<char>& bytes) { bytes.clear(); }},
      {"cut in half", [](std::vector<char>& bytes) { bytes.resize(bytes.size() / 2); }},
      {"one byte flipped in the tiles", [](std::vector<char>& bytes) { bytes[bytes.size() * 2 / 3] ^= 0x5a; }},
      {"one byte flipped in the header", [](std::vector<char>& bytes) { bytes[9] ^= 0x01; }},
      {"garbage appended", [](std::vector<char>& bytes) { bytes.insert(bytes.end(), 64, 'x'); }},
  };
  for (const Damage& damage : damages) {
    // Starting from the good bytes each time keeps the damages from adding up.
    std::vector<char> bytes = good;
    damage.apply(bytes);
    {
      // The block closes the stream, so the bytes are on file before LoadOrBuild opens it.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    Log::ClearRecent();
    const auto rebuilt = NavMeshCache::LoadOrBuild(map, settings, cache.Path());
    ASSERT_TRUE(rebuilt) << damage.name;
    EXPECT_EQ(Log::Recent().size(), 1u) << damage.name;
    EXPECT_TRUE(Log::Contains("damaged")) << damage.name;
    EXPECT_EQ(PathOn(rebuilt), expected) << damage.name;
    // Load does not build, so success here means that the rebuild replaced the damaged file.
    EXPECT_TRUE(NavMeshCache::Load(file, NavMeshCache::Key(map, settings), settings)) << damage.name << ": rewritten";
  }
}

TEST_F(NavMeshCacheTest, AFolderAFifoOrALinkInTheFilesPlaceIsIgnoredAndReplaced) {
  const fs::path file = NavMeshCache::FilePath(cache.Path(), NavMeshCache::Key(map, settings));
  // Kept under another name as the link's target: that case must be refused for being a link,
  // since its content is valid.
  const fs::path good = cache.Path() / "good.bin";
  NavMeshCache::LoadOrBuild(map, settings, cache.Path());
  fs::rename(file, good);
  // The folder is not empty, so a plain remove would fail on it. Opening a FIFO for reading
  // normally blocks until a writer comes, so a careless open would hang the test.
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { fs::create_directories(file / "inside"); }},
      {"a FIFO with no writer", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"a link to a good file", [&] { fs::create_symlink(good, file); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    Log::ClearRecent();
    ASSERT_TRUE(NavMeshCache::LoadOrBuild(map, settings, cache.Path()));
    EXPECT_TRUE(Log::Contains("damaged, rebuilding"));
    // symlink_status does not follow links, so a link left in place would fail here even though
    // its target is a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_TRUE(NavMeshCache::Load(file, NavMeshCache::Key(map, settings), settings));
    // Frees the name for the next case; mkfifo and create_symlink fail if it exists.
    fs::remove(file);
  }
}

TEST_F(NavMeshCacheTest, UnwritableFolderStillGivesAWorkingMesh) {
  // A regular file in the folder's place makes writing fail even for root, whom permission bits
  // would not stop.
  const fs::path blocked = cache.Path() / "not-a-folder";
  std::ofstream(blocked) << "a file where the cache folder should be";
  const auto data = NavMeshCache::LoadOrBuild(map, settings, blocked);
  ASSERT_TRUE(data);
  EXPECT_TRUE(Log::Contains("could not write"));
  EXPECT_FALSE(PathOn(data).empty());
}

TEST(NavMeshCacheFiles, TheTemporaryFilesACrashLeftGoAndTheCacheStays) {
  testsupport::TempDir folder;
  // The stream is a temporary, closed at the end of its statement, so the file is complete before
  // its path is returned.
  const auto file = [&](const std::string& name) {
    std::ofstream(folder.Path() / name) << "bytes";
    return folder.Path() / name;
  };
  const auto kept = file("navmesh-0123456789abcdef.bin");
  const auto other = file("notes.txt");
  // The cache file's full name plus a ".tmp" ending with digits: matching on the start of the name
  // alone would delete the kept file too.
  const auto stale = file("navmesh-0123456789abcdef.bin.tmp3141592653");
  engine::CacheFolder::RemoveTemporaries(folder.Path());
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_FALSE(std::filesystem::exists(stale));
}

}  // namespace
