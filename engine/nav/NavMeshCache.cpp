/*
 * Keeps built navigation meshes on disk, each in a file named after a key mixed from the geometry,
 * the settings and the format version. LoadOrBuild computes the key, tries Load, and on a miss
 * builds the mesh and hands it to Save. A change to any of those inputs leads to another file
 * name, so a stale mesh is not picked up. Load checks the header against the key and the payload
 * before the bytes are parsed, and a rejected file just leads to a rebuild.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/CacheFolder.h"
#include "engine/files/RegularFile.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'Y', 'N', 'A', 'V'};
// Raise when the file layout or the build pipeline changes, so old files are rebuilt.
constexpr std::uint32_t kFormatVersion = 1;

// Copied to and from the file as raw memory, 32 bytes in the machine's own byte order. A change to
// the fields changes the file layout, so it needs a new kFormatVersion.
struct FileHeader {
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::uint64_t payloadSize;
  std::uint64_t payloadHash;
};

// FNV-1a style mixing eight bytes at a time: a damaged byte anywhere changes it.
std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
  std::uint64_t hash = 1469598103934665603ull;
  std::size_t i = 0;
  // Whole words first, then the tail byte by byte: 20 bytes make two words and four single steps.
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
    // Multiplying carries differences only toward higher bits; this folds them back into the lower
    // ones.
    hash ^= hash >> 29;
  }
  for (; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
  return hash;
}

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the terminating null. Leading zeros keep the names equally long: 255 ends
  // in "00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::uint64_t NavMeshCache::Key(const Mesh& geometry, const NavMeshSettings& settings) {
  std::uint64_t key = geometry.GeometryHash();
  for (std::uint64_t part : {settings.Hash(), std::uint64_t(kFormatVersion)}) {
    // The shifts of the running key make the order of the parts count, so swapping them would
    // rename every file.
    key ^= part + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
  }
  return key;
}

std::filesystem::path NavMeshCache::FilePath(const std::filesystem::path& folder, std::uint64_t key) {
  return folder / ("navmesh-" + Hex(key) + ".bin");
}

std::shared_ptr<const NavMeshData> NavMeshCache::Load(const std::filesystem::path& file, std::uint64_t key,
                                                      const NavMeshSettings& settings) {
  const RegularFile::ReadResult read = RegularFile::Read(file, kMaxFileBytes, RegularFile::Links::Refuse);
  if (!read.Ok()) return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(read.contents.data());
  FileHeader header{};
  // Must come before the copy and the subtraction below, which would read past the end and wrap
  // around on a shorter file.
  if (read.contents.size() < sizeof(header)) return nullptr;
  std::memcpy(&header, bytes, sizeof(header));
  const unsigned char* payload = bytes + sizeof(header);
  const std::size_t payloadSize = read.contents.size() - sizeof(header);
  // The checksum stands last, so the payload is hashed only once the cheap comparisons have
  // passed.
  if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.version != kFormatVersion || header.key != key ||
      header.payloadSize != payloadSize || header.payloadHash != Checksum(payload, payloadSize)) {
    return nullptr;
  }
  return NavMeshData::FromBytes({payload, payloadSize}, settings);
}

bool NavMeshCache::Save(const NavMeshData& data, const std::filesystem::path& file, std::uint64_t key) {
  const std::vector<unsigned char> payload = data.ToBytes();
  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof(kMagic));
  header.version = kFormatVersion;
  header.key = key;
  header.payloadSize = payload.size();
  header.payloadHash = Checksum(payload.data(), payload.size());

  // Header and payload are joined first, so the file is replaced in a single call.
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
  bytes.append(reinterpret_cast<const char*>(payload.data()), payload.size());
  std::string error;
  if (!CacheFolder::Replace(file, bytes, error)) {
    Log::Write("NavMesh cache: could not write " + file.string() + " (" + error + ")");
    return false;
  }
  return true;
}

std::shared_ptr<const NavMeshData> NavMeshCache::LoadOrBuild(const Mesh& geometry, const NavMeshSettings& settings,
                                                             const std::filesystem::path& folder) {
  const std::uint64_t key = Key(geometry, settings);
  const std::filesystem::path file = FilePath(folder, key);
  std::error_code error;
  // With the error code given, a folder that cannot be examined counts as an absent file instead
  // of throwing.
  const bool present = std::filesystem::exists(file, error);
  if (present) {
    if (auto loaded = Load(file, key, settings)) return loaded;
  }
  Log::Write(present ? "NavMesh cache: " + file.filename().string() + " is damaged, rebuilding"
                     : "NavMesh cache: building " + file.filename().string());
  auto built = NavMeshBuilder::Build(geometry, settings);
  // The result of Save is not needed: after a failed write the mesh is still returned, and the
  // next run builds it again.
  if (built) Save(*built, file, key);
  return built;
}

}  // namespace engine
