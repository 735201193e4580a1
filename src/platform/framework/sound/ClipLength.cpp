#include "platform/framework/sound/ClipLength.h"

#include <climits>

// Debian's libstb carries the decoder itself; only the declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {

std::optional<float> OggVorbisLengthSeconds(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  int error = 0;
  stb_vorbis* stream =
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!stream) return std::nullopt;
  const float seconds = stb_vorbis_stream_length_in_seconds(stream);
  stb_vorbis_close(stream);
  if (!(seconds > 0.0f)) return std::nullopt;
  return seconds;
}

}  // namespace platform
