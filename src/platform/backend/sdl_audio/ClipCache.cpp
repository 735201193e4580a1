/*
 * Keeps decoded chunks by asset name, so that playing a clip again skips the decode. A miss
 * decodes the clip, stores it and trims the least recently used chunks while the total exceeds the
 * byte budget; a counter raised on each request gives that order.
 */
#include "platform/backend/sdl_audio/ClipCache.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform::sdl_audio {
namespace {

// The bytes are compared only when the two buffers are different objects.
bool SameBytes(const std::shared_ptr<const std::vector<std::uint8_t>>& a,
               const std::shared_ptr<const std::vector<std::uint8_t>>& b) {
  return a == b || (a && b && *a == *b);
}

}  // namespace

ChunkPtr ClipCache::Get(const AudioClip& clip) {
  ++m_UseCounter;
  auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                         [&](const Entry& entry) { return entry.assetName == clip.assetName; });
  if (it != m_Entries.end() && SameBytes(it->source, clip.bytes)) {
    it->lastUse = m_UseCounter;
    return it->chunk;
  }
  std::string error;
  ChunkPtr chunk = DecodeChunk(*clip.bytes, error);
  if (!chunk) {
    Log::Error("SdlAudio: can not decode '{0}': {1}", clip.assetName, error);
    return nullptr;
  }
  // The same name with new bytes replaces its entry, so a name has at most one.
  if (it != m_Entries.end()) {
    *it = Entry{clip.assetName, clip.bytes, chunk, m_UseCounter};
  } else {
    m_Entries.push_back(Entry{clip.assetName, clip.bytes, chunk, m_UseCounter});
  }
  Trim();
  return chunk;
}

std::size_t ClipCache::DecodedBytes() const {
  std::size_t bytes = 0;
  for (const Entry& entry : m_Entries) bytes += entry.chunk->alen;
  return bytes;
}

void ClipCache::Trim() {
  std::size_t bytes = DecodedBytes();
  while (bytes > m_BudgetBytes) {
    // The oldest clip that only the cache holds; the one just decoded is held by the caller.
    auto oldest = m_Entries.end();
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
      if (it->chunk.use_count() > 1) continue;
      if (oldest == m_Entries.end() || it->lastUse < oldest->lastUse) oldest = it;
    }
    // Every clip left is in use elsewhere, so the cache stays over budget until a later decode
    // trims again.
    if (oldest == m_Entries.end()) return;
    bytes -= oldest->chunk->alen;
    m_Entries.erase(oldest);
  }
}

}  // namespace platform::sdl_audio
