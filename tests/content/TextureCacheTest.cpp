/*
 * Checks that painted textures survive a round trip through the cache on disk. One test paints
 * into an empty folder, compares a second bank filled from that folder, then damages the file in
 * two ways and expects the next painting to restore it. The other saves a picture without pixels
 * and expects it to be absent after loading.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/textures/TextureBank.h"
#include "content/textures/TextureCache.h"
#include "engine/core/Log.h"
#include "tests/support/TestEnvironment.h"

namespace {

using content::TextureBank;
using content::TextureCache;

TEST(TextureCacheTest, ALaunchWithTheCacheGetsThePicturesAsPaintedAndADamagedCacheIsPaintedAgain) {
  testsupport::TempDir folder;
  TextureBank painted;
  painted.PaintAll(folder.Path());
  const TextureCache cache(folder.Path());
  ASSERT_TRUE(std::filesystem::exists(cache.File())) << "the first launch stores what it painted";
  // With the hash in the file name, a different recipes hash leads to a different file.
  EXPECT_NE(cache.File().filename().string().find(TextureCache::RecipesHash()), std::string::npos);

  TextureBank cached;
  cached.PaintAll(folder.Path());
  for (const std::string& name : painted.Names()) {
    SCOPED_TRACE(name);
    const engine::TextureRef a = painted.Get(name), b = cached.Get(name);
    // Stops the test here, because the lines below dereference both.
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
  // The size was read while the file was whole. The second round relies on the first one's repaint
  // having written a full file again.
  for (const bool truncate : {false, true}) {
    SCOPED_TRACE(truncate ? "cut short" : "a byte flipped");
    if (truncate) {
      std::filesystem::resize_file(cache.File(), size / 3);
    } else {
      // Opening for both in and out keeps the contents; out alone would empty the file.
      std::fstream file(cache.File(), std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(static_cast<std::streamoff>(size / 2));
      file.put('\x5a');
    }
    // Clearing first means the message found below was logged in this round.
    engine::Log::ClearRecent();
    engine::Log::SetMuted(true);
    EXPECT_TRUE(cache.Load().empty());
    TextureBank repainted;
    repainted.PaintAll(folder.Path());
    engine::Log::SetMuted(false);
    EXPECT_TRUE(engine::Log::Contains("is damaged, painting again"));
    EXPECT_EQ(repainted.Get("schoolFloor")->pixels, painted.Get("schoolFloor")->pixels);
    EXPECT_EQ(cache.Load().size(), painted.Names().size()) << "and the cache is whole again";
  }
}

TEST(TextureCacheTest, APictureThatGaveUpItsPixelsToTheRendererIsLeftOutOfTheCache) {
  testsupport::TempDir folder;
  const TextureCache cache(folder.Path());
  auto whole = std::make_shared<engine::Texture>("whole", 4, 4, engine::Color::White());
  auto released = std::make_shared<engine::Texture>("released", 4, 4, engine::Color::White());
  // The size stays 4 by 4, so the empty pixel list is what marks this picture.
  released->pixels.clear();
  ASSERT_TRUE(cache.Save({{"whole", whole}, {"released", released}}));
  const TextureCache::Pictures loaded = cache.Load();
  ASSERT_EQ(loaded.size(), 1u) << "no empty picture is stored";
  EXPECT_EQ(loaded.begin()->first, "whole");
  EXPECT_EQ(loaded.begin()->second->pixels, whole->pixels);
}

}  // namespace
