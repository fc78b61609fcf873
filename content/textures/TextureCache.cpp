#include "content/textures/TextureCache.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/files/CacheFolder.h"
#include "engine/files/RegularFile.h"

namespace content {

namespace {

// Eight bytes with no terminator, so they are compared by size and not as a string. A changed
// record layout calls for different bytes here, so that Load turns away files in the former one.
constexpr char kMagic[8] = {'Y', 'K', 'T', 'E', 'X', '0', '1', '\n'};
// A larger side than any recipe paints is damage, not a picture.
constexpr std::uint32_t kMaxSide = 8192;

// Word by word: the file holds megabytes of pixels.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  std::size_t i = 0;
  // A 26-byte input goes through here as three words, and its last two bytes go through the loop
  // below.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    // Copied out because the bytes need not be aligned for a 64-bit read.
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
    // Multiplying carries changes only towards the high bits; this folds them back down, so that
    // they also reach the low bits of the next step.
    hash ^= hash >> 29;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return hash;
}

void Put(std::string& out, std::uint32_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof(value)); }

}  // namespace

// The recipes' hash is part of the name, so a build with other recipes looks for another file and
// does not open this one.
std::filesystem::path TextureCache::File() const {
  return folder_ / ("textures-" + std::string(RecipesHash()) + ".bin");
}

TextureCache::Pictures TextureCache::Load() const {
  // Only a regular file of the cache's own size: a FIFO, a link or a folder in its place is no cache.
  engine::RegularFile::Reader in(File(), kMaxFileBytes, engine::RegularFile::Links::Refuse);
  if (in.Problem() == engine::RegularFile::Problem::Missing) return {};
  auto damaged = [&]() -> Pictures {
    engine::Log::Write("Texture cache: " + File().filename().string() + " is damaged, painting again");
    return {};
  };
  if (in.Problem() != engine::RegularFile::Problem::None) return damaged();
  // Read record by record straight into the pictures: the file is megabytes, and a copy of it all would
  // stay in the heap long after.
  char magic[sizeof(kMagic)] = {};
  std::uint32_t count = 0;
  if (!in.Take(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
      !in.Take(&count, sizeof(count))) {
    return damaged();
  }
  Pictures pictures;
  std::string head;
  for (std::uint32_t i = 0; i < count; ++i) {
    // A record: its head (key, name, size, flags) with the head's length first, the pixels, then a
    // checksum of both.
    std::uint32_t headSize = 0;
    if (!in.Take(&headSize, sizeof(headSize)) || headSize > 4096) return damaged();
    head.resize(headSize);
    if (!in.Take(head.data(), headSize)) return damaged();
    std::uint32_t keySize = 0, nameSize = 0, width = 0, height = 0;
    std::size_t at = 0;
    auto take = [&](void* into, std::size_t size) {
      if (size > head.size() - at) return false;
      std::memcpy(into, head.data() + at, size);
      at += size;
      return true;
    };
    if (!take(&keySize, 4) || keySize > head.size() - at) return damaged();
    std::string key = head.substr(at, keySize);
    at += keySize;
    auto texture = std::make_shared<engine::Texture>();
    if (!take(&nameSize, 4) || nameSize > head.size() - at) return damaged();
    texture->name = head.substr(at, nameSize);
    at += nameSize;
    std::uint8_t flags[2] = {};
    if (!take(&width, 4) || !take(&height, 4) || !take(flags, 2) || at != head.size() || width == 0 || height == 0 ||
        width > kMaxSide || height > kMaxSide) {
      return damaged();
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * height * 4;
    std::uint64_t stored = 0;
    // The pixels must be in the file before any memory is taken for them.
    if (pixelBytes + sizeof(stored) > in.Remaining()) return damaged();
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    texture->repeat = flags[0] != 0;
    texture->filter = flags[1] != 0;
    texture->pixels.resize(pixelBytes);
    if (!in.Take(texture->pixels.data(), pixelBytes) || !in.Take(&stored, sizeof(stored))) return damaged();
    const std::string_view pixels(reinterpret_cast<const char*>(texture->pixels.data()), texture->pixels.size());
    if (stored != (Checksum(head) ^ Checksum(pixels))) return damaged();
    pictures.emplace(std::move(key), std::move(texture));
  }
  if (in.Remaining() != 0) return damaged();
  return pictures;
}

bool TextureCache::Save(const Pictures& pictures) const {
  std::string bytes(kMagic, sizeof(kMagic));
  std::uint32_t count = 0;
  // A picture already given up to the renderer is left out; it is painted and stored again next time.
  const auto storable = [](const engine::TextureRef& texture) { return texture && texture->HasPixels(); };
  for (const auto& [name, texture] : pictures) count += storable(texture) ? 1 : 0;
  Put(bytes, count);
  for (const auto& [name, texture] : pictures) {
    if (!storable(texture)) continue;
    std::string head;
    Put(head, static_cast<std::uint32_t>(name.size()));
    head += name;
    Put(head, static_cast<std::uint32_t>(texture->name.size()));
    head += texture->name;
    Put(head, static_cast<std::uint32_t>(texture->width));
    Put(head, static_cast<std::uint32_t>(texture->height));
    head += static_cast<char>(texture->repeat ? 1 : 0);
    head += static_cast<char>(texture->filter ? 1 : 0);
    Put(bytes, static_cast<std::uint32_t>(head.size()));
    bytes += head;
    const std::string_view pixels(reinterpret_cast<const char*>(texture->pixels.data()), texture->pixels.size());
    bytes += pixels;
    const std::uint64_t checksum = Checksum(head) ^ Checksum(pixels);
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof(checksum));
  }
  std::string why;
  if (!engine::CacheFolder::Replace(File(), bytes, why)) {
    engine::Log::Write("Texture cache: could not write " + File().string() + ": " + why);
    return false;
  }
  engine::CacheFolder::RemoveOtherEntries(folder_, "textures-", File());
  return true;
}

}  // namespace content
