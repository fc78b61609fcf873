/*
 * Folds the settings into one 64-bit value by xoring in a byte and multiplying, byte after byte.
 * The field order is part of the result, and a new setting must be mixed in here too, or changing
 * it leaves the hash as it was.
 */
#include "engine/nav/NavMeshSettings.h"

#include <cstring>

namespace engine {

std::uint64_t NavMeshSettings::Hash() const {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const auto& value) {
    unsigned char bytes[sizeof(value)];
    std::memcpy(bytes, &value, sizeof(value));
    for (unsigned char byte : bytes) {
      hash ^= byte;
      hash *= 1099511628211ull;
    }
  };
  // Field by field: padding bytes would make the hash unstable.
  mix(agentRadius);
  mix(agentHeight);
  mix(agentMaxClimb);
  mix(agentMaxSlope);
  mix(cellSize);
  mix(cellHeight);
  mix(tileSize);
  mix(regionMinSize);
  mix(regionMergeSize);
  mix(edgeMaxLength);
  mix(edgeMaxError);
  mix(vertsPerPoly);
  mix(detailSampleDistance);
  mix(detailSampleMaxError);
  return hash;
}

}  // namespace engine
