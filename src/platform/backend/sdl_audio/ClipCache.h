#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/sdl_audio/MixChunks.h"
#include "platform/framework/sound/AudioDevice.h"

namespace platform::sdl_audio {

/// Decoded clips by asset name, so that a sound played again (a click, the music of a
/// scene entered twice) is decoded once. Holds up to a budget of decoded bytes; past it,
/// the least recently used clips that no voice plays are let go.
class ClipCache {
 public:
  explicit ClipCache(std::size_t budgetBytes) : m_BudgetBytes(budgetBytes) {}

  /// The decoded clip, decoding it on first use (or when the asset's bytes changed);
  /// nullptr, with the reason logged, when the bytes cannot be decoded.
  ChunkPtr Get(const AudioClip& clip);
  void Clear() { m_Entries.clear(); }
  std::size_t DecodedBytes() const;

 private:
  struct Entry {
    std::string assetName;
    std::shared_ptr<const std::vector<std::uint8_t>> source;
    ChunkPtr chunk;
    std::uint64_t lastUse = 0;
  };

  void Trim();

  std::vector<Entry> m_Entries;
  std::size_t m_BudgetBytes;
  std::uint64_t m_UseCounter = 0;
};

}  // namespace platform::sdl_audio
