#pragma once

// Vertex and index data the renderer's batches share (internal to the renderer).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::batch_data {

/// A colour channel in 0..1 as the byte a normalised vertex attribute reads.
inline std::uint8_t ColorByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

/// The indices of `quads` quads of four vertices each, one after the other: the triangles
/// (0, 1, 2) and (0, 2, 3) of every quad.
inline std::vector<std::uint16_t> QuadIndices(std::size_t quads) {
  std::vector<std::uint16_t> indices;
  indices.reserve(quads * 6);
  for (std::size_t quad = 0; quad < quads; ++quad) {
    const auto base = static_cast<std::uint16_t>(quad * 4);
    indices.insert(
        indices.end(),
        {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
         static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
  }
  return indices;
}

}  // namespace platform::batch_data
