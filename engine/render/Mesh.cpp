/*
 * Merges, hashes and trims triangle geometry held as parallel vertex arrays plus an index list.
 * Append grows a mesh out of parts, and EnsureNormals derives normals from the finished triangles.
 * KeepShapeOnly comes after any drawing use, since it drops the shading data for good.
 */
#include "engine/render/Mesh.h"

#include <cstring>

namespace engine {

void Mesh::Append(const Mesh& other, const Mat4& transform) {
  // Taken before any vertex is added: with 4 vertices already here, the other mesh's index 2
  // becomes 6.
  const auto base = static_cast<std::uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale; it
  // needs a transform that can be inverted.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const Vec3& p : other.positions) positions.push_back(Vec3(transform * Vec4(p, 1)));
  for (const Vec3& n : other.normals) normals.push_back(glm::normalize(normalMatrix * n));
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  colors.insert(colors.end(), other.colors.begin(), other.colors.end());
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

std::uint64_t Mesh::GeometryHash() const {
  // FNV-1a over the raw bytes.
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  };
  mix(positions.data(), positions.size() * sizeof(Vec3));
  mix(indices.data(), indices.size() * sizeof(std::uint32_t));
  return hash;
}

void Mesh::EnsureNormals() {
  // A matching count is taken as complete; any other count discards the normals and rebuilds them
  // all.
  if (normals.size() == positions.size()) return;
  normals.assign(positions.size(), Vec3(0));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3& a = positions[indices[i]];
    const Vec3& b = positions[indices[i + 1]];
    const Vec3& c = positions[indices[i + 2]];
    // Clockwise front faces in a left-handed world: the front normal is (b - a) x (c - a) under glm's right-handed
    // cross.
    const Vec3 n = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so larger faces weigh more at a
    // shared vertex.
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  for (Vec3& n : normals) n = SafeNormalize(n);
}

void Mesh::ShrinkToFit() {
  positions.shrink_to_fit();
  normals.shrink_to_fit();
  uvs.shrink_to_fit();
  colors.shrink_to_fit();
  indices.shrink_to_fit();
}

void Mesh::KeepShapeOnly() {
  std::vector<Vec3>().swap(normals);
  std::vector<Vec2>().swap(uvs);
  std::vector<Color>().swap(colors);
  ShrinkToFit();
}

}  // namespace engine
