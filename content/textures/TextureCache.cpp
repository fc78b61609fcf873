#include "content/textures/TextureCache.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"

namespace content {

namespace {

constexpr char kMagic[8] = {'Y', 'K', 'T', 'E', 'X', '0', '1', '\n'};
// A larger side than any recipe paints is damage, not a picture.
constexpr std::uint32_t kMaxSide = 8192;

// Word by word: the file holds megabytes of pixels.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
    hash ^= hash >> 29;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return hash;
}

void Put(std::string& out, std::uint32_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof(value)); }

// Reads forward through the file's bytes; any read past the end fails it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(std::uint32_t& value) { return Bytes(&value, sizeof(value)); }
  bool Bytes(void* into, std::size_t size) {
    if (size > bytes_.size() - at_) return false;
    std::memcpy(into, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool Text(std::string& text, std::size_t size) {
    if (size > bytes_.size() - at_) return false;
    text.assign(bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::filesystem::path TextureCache::File() const {
  return folder_ / ("textures-" + std::string(RecipesHash()) + ".bin");
}

TextureCache::Pictures TextureCache::Load() const {
  std::ifstream in(File(), std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto damaged = [&]() -> Pictures {
    engine::Log::Write("Texture cache: " + File().filename().string() + " is damaged, painting again");
    return {};
  };
  if (bytes.size() < sizeof(kMagic) + sizeof(std::uint64_t) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    return damaged();
  const std::string_view body(bytes.data(), bytes.size() - sizeof(std::uint64_t));
  std::uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body.size(), sizeof(stored));
  if (stored != Checksum(body)) return damaged();
  Reader reader(body.substr(sizeof(kMagic)));
  std::uint32_t count = 0;
  if (!reader.U32(count)) return damaged();
  Pictures pictures;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t keySize = 0, nameSize = 0, width = 0, height = 0;
    std::uint8_t flags[2] = {};
    std::string key;
    auto texture = std::make_shared<engine::Texture>();
    if (!reader.U32(keySize) || !reader.Text(key, keySize) || !reader.U32(nameSize) ||
        !reader.Text(texture->name, nameSize) || !reader.U32(width) || !reader.U32(height) ||
        !reader.Bytes(flags, sizeof(flags)) || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
      return damaged();
    }
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    texture->repeat = flags[0] != 0;
    texture->filter = flags[1] != 0;
    texture->pixels.resize(static_cast<std::size_t>(width) * height * 4);
    if (!reader.Bytes(texture->pixels.data(), texture->pixels.size())) return damaged();
    pictures.emplace(std::move(key), std::move(texture));
  }
  if (!reader.AtEnd()) return damaged();
  return pictures;
}

bool TextureCache::Save(const Pictures& pictures) const {
  std::string bytes(kMagic, sizeof(kMagic));
  std::uint32_t count = 0;
  for (const auto& [name, texture] : pictures) count += texture ? 1 : 0;
  Put(bytes, count);
  for (const auto& [name, texture] : pictures) {
    if (!texture) continue;
    Put(bytes, static_cast<std::uint32_t>(name.size()));
    bytes += name;
    Put(bytes, static_cast<std::uint32_t>(texture->name.size()));
    bytes += texture->name;
    Put(bytes, static_cast<std::uint32_t>(texture->width));
    Put(bytes, static_cast<std::uint32_t>(texture->height));
    bytes += static_cast<char>(texture->repeat ? 1 : 0);
    bytes += static_cast<char>(texture->filter ? 1 : 0);
    bytes.append(reinterpret_cast<const char*>(texture->pixels.data()), texture->pixels.size());
  }
  const std::uint64_t checksum = Checksum(bytes);
  bytes.append(reinterpret_cast<const char*>(&checksum), sizeof(checksum));
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::string why;
  if (!engine::AtomicFile::Write(File(), bytes, &why)) {
    engine::Log::Write("Texture cache: could not write " + File().string() + ": " + why);
    return false;
  }
  return true;
}

}  // namespace content
