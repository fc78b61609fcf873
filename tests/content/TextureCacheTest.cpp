/*
 * Checks the painted pictures kept on disk between launches, with a temporary folder for each
 * test. PaintAll on a bank either fills the cache in that folder or is filled from it, while a
 * TextureCache on the same folder gives direct access to the file's path, Load and Save. The tests
 * damage, replace or surround the file, then check what Load returns and that the next write
 * leaves a usable cache. Recent log lines are global state, so they are cleared before a step
 * whose message, or silence, is checked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "content/textures/TextureBank.h"
#include "content/textures/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "tests/support/TestEnvironment.h"

namespace {

using content::TextureBank;
using content::TextureCache;

TEST(TextureCacheTest, ALaunchWithTheCacheGetsThePicturesAsPaintedAndADamagedCacheIsPaintedAgain) {
  testsupport::TempDir folder;
  TextureBank painted;
  // The folder is still empty, so this call has to paint, and it leaves behind the file the rest
  // of the test works on.
  painted.PaintAll(folder.Path());
  const TextureCache cache(folder.Path());
  ASSERT_TRUE(std::filesystem::exists(cache.File())) << "the first launch stores what it painted";
  // With the hash in the file name, a build with another hash looks for another file instead of
  // loading pictures made by different recipes.
  EXPECT_NE(cache.File().filename().string().find(TextureCache::RecipesHash()), std::string::npos);

  // A second, empty bank plays the next launch: it shares nothing with the first but the folder.
  TextureBank cached;
  cached.PaintAll(folder.Path());
  for (const std::string& name : painted.Names()) {
    SCOPED_TRACE(name);
    const engine::TextureRef a = painted.Get(name), b = cached.Get(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->width, b->width);
    EXPECT_EQ(a->height, b->height);
    EXPECT_EQ(a->repeat, b->repeat);
    EXPECT_EQ(a->filter, b->filter);
    EXPECT_EQ(a->pixels, b->pixels);
  }

  // Damage: one byte flipped in the middle, then a file cut short.
  const auto size = std::filesystem::file_size(cache.File());
  // Each pass ends with a repaint that restores the file, so the cut in the second pass is also
  // made to a whole cache.
  for (const bool truncate : {false, true}) {
    SCOPED_TRACE(truncate ? "cut short" : "a byte flipped");
    if (truncate) {
      std::filesystem::resize_file(cache.File(), size / 3);
    } else {
      // Opening for both reading and writing keeps the contents; with out alone the file would be
      // emptied and this would test something else.
      std::fstream file(cache.File(), std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(static_cast<std::streamoff>(size / 2));
      file.put('\x5a');
    }
    engine::Log::ClearRecent();
    // Muting keeps the expected complaint off the test output; the line is still recorded, which
    // the Contains check below relies on.
    engine::Log::SetMuted(true);
    // One bad byte costs the whole cache: Load returns no pictures at all, not the ones that might
    // still be intact.
    EXPECT_TRUE(cache.Load().empty());
    TextureBank repainted;
    repainted.PaintAll(folder.Path());
    engine::Log::SetMuted(false);
    EXPECT_TRUE(engine::Log::Contains("is damaged, painting again"));
    EXPECT_EQ(repainted.Get("schoolFloor")->pixels, painted.Get("schoolFloor")->pixels);
    EXPECT_EQ(cache.Load().size(), painted.Names().size()) << "and the cache is whole again";
  }

  // A bank that holds every picture (a later load of the scene) neither reads the cache nor paints again.
  std::filesystem::resize_file(cache.File(), size / 3);
  // Kept so that the last check can compare the references themselves. A repaint giving equal
  // pixels in a new object would still fail it.
  const engine::TextureRef floor = painted.Get("schoolFloor");
  engine::Log::ClearRecent();
  painted.PaintAll(folder.Path());
  EXPECT_FALSE(engine::Log::Contains("is damaged"));
  EXPECT_EQ(painted.Get("schoolFloor"), floor);
}

TEST(TextureCacheTest, APictureThatGaveUpItsPixelsToTheRendererIsLeftOutOfTheCache) {
  testsupport::TempDir folder;
  const TextureCache cache(folder.Path());
  auto whole = std::make_shared<engine::Texture>("whole", 4, 4, engine::Color::White());
  auto released = std::make_shared<engine::Texture>("released", 4, 4, engine::Color::White());
  // Width and height stay 4 by 4, so the size alone does not tell this picture from a whole one.
  released->pixels.clear();
  // Leaving a picture out does not count as a failure: Save still returns true.
  ASSERT_TRUE(cache.Save({{"whole", whole}, {"released", released}}));
  const TextureCache::Pictures loaded = cache.Load();
  ASSERT_EQ(loaded.size(), 1u) << "no empty picture is stored";
  EXPECT_EQ(loaded.begin()->first, "whole");
  EXPECT_EQ(loaded.begin()->second->pixels, whole->pixels);
}

TEST(TextureCacheTest, OnlyARegularFileOfTheCachesSizeIsReadAndAnythingElseIsReplacedWithoutAHang) {
  testsupport::TempDir folder;
  const TextureCache cache(folder.Path());
  const auto picture = std::make_shared<engine::Texture>("wall", 4, 4, engine::Color::White());
  ASSERT_TRUE(cache.Save({{"wall", picture}}));
  const std::filesystem::path good = folder.Path() / "good.bin";
  std::filesystem::copy_file(cache.File(), good);
  // A record that claims the largest picture there may be, in a file of a few bytes.
  std::string crafted = engine::ReadFile(good.string()).substr(0, 8 + 4 + 4 + 4 + 4 + 4 + 4);
  // The 32 bytes kept above, two sides of 4 bytes and two single bytes make a file of 42 bytes
  // that claims 8192 x 8192 = 67,108,864 pixels. A reader that reserved memory before comparing
  // the claim with the file's size would ask for a huge block.
  const std::uint32_t side = 8192;
  // The explicit length of 4 is needed because the number contains zero bytes, at which a plain C
  // string append would stop.
  crafted.append(reinterpret_cast<const char*>(&side), 4).append(reinterpret_cast<const char*>(&side), 4) += "\1\1";
  const struct {
    const char* what;
    // Some makers capture good or crafted, which a plain function pointer could not hold. An
    // ASSERT that fails inside one leaves only that maker, not the test.
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"a FIFO with no writer", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
      {"a folder", [](const auto& at) { std::filesystem::create_directories(at / "inside"); }},
      {"a link to a good cache", [&](const auto& at) { std::filesystem::create_symlink(good, at); }},
      {"a sparse file larger than the cache holds",
       [](const auto& at) {
         // The temporary stream creates an empty file and closes it at once, because resize_file
         // needs one that exists.
         std::ofstream{at};
         std::filesystem::resize_file(at, TextureCache::kMaxFileBytes + 1);
       }},
      {"a record larger than its file", [&](const auto& at) { std::ofstream(at, std::ios::binary) << crafted; }},
  };
  engine::Log::SetMuted(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(cache.File());
    c.make(cache.File());
    engine::Log::ClearRecent();
    EXPECT_TRUE(cache.Load().empty());
    EXPECT_TRUE(engine::Log::Contains("is damaged, painting again"));
    // Save also has to get past the folder case, where the folder is not empty, so neither a
    // simple rename over it nor a simple remove would work.
    ASSERT_TRUE(cache.Save({{"wall", picture}}));
    // symlink_status does not follow links. With plain status, a link left in place would pass,
    // since good.bin is itself a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(cache.File())));
    EXPECT_EQ(cache.Load().size(), 1u);
    std::filesystem::remove_all(cache.File());
  }
  engine::Log::SetMuted(false);
}

TEST(TextureCacheTest, SavingRemovesTheFilesOfOtherRecipesAndLeavesTheRest) {
  testsupport::TempDir folder;
  // Only the first name has to go. The other two show that neither the .bin ending nor merely
  // lying in the folder is enough to be removed.
  for (const char* name : {"textures-0ld.bin", "navmesh-00aa.bin", "notes.txt"}) {
    std::ofstream(folder.Path() / name) << "bytes";
  }
  const TextureCache cache(folder.Path());
  ASSERT_TRUE(cache.Save({{"wall", std::make_shared<engine::Texture>("wall", 4, 4, engine::Color::White())}}));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "textures-0ld.bin"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "navmesh-00aa.bin"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(cache.File()));
}

}  // namespace
