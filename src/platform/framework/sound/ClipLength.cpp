#include "platform/framework/sound/ClipLength.h"

#include <climits>

// Debian's libstb carries the decoder itself; only the declarations are wanted here. The
// browser build has no libstb and compiles the decoder into this file instead, memory
// reads only, under names of its own: SDL2_mixer, linked into the same program, carries
// a copy of stb_vorbis with the same names.
#ifdef SEATSHUFFLE_STB_VORBIS_FROM_SOURCE
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define stb_vorbis_close seatshuffle_stb_vorbis_close
#define stb_vorbis_decode_memory seatshuffle_stb_vorbis_decode_memory
#define stb_vorbis_get_comment seatshuffle_stb_vorbis_get_comment
#define stb_vorbis_get_error seatshuffle_stb_vorbis_get_error
#define stb_vorbis_get_file_offset seatshuffle_stb_vorbis_get_file_offset
#define stb_vorbis_get_frame_float seatshuffle_stb_vorbis_get_frame_float
#define stb_vorbis_get_frame_short seatshuffle_stb_vorbis_get_frame_short
#define stb_vorbis_get_frame_short_interleaved seatshuffle_stb_vorbis_get_frame_short_interleaved
#define stb_vorbis_get_info seatshuffle_stb_vorbis_get_info
#define stb_vorbis_get_sample_offset seatshuffle_stb_vorbis_get_sample_offset
#define stb_vorbis_get_samples_float seatshuffle_stb_vorbis_get_samples_float
#define stb_vorbis_get_samples_float_interleaved \
  seatshuffle_stb_vorbis_get_samples_float_interleaved
#define stb_vorbis_get_samples_short seatshuffle_stb_vorbis_get_samples_short
#define stb_vorbis_get_samples_short_interleaved \
  seatshuffle_stb_vorbis_get_samples_short_interleaved
#define stb_vorbis_open_memory seatshuffle_stb_vorbis_open_memory
#define stb_vorbis_seek seatshuffle_stb_vorbis_seek
#define stb_vorbis_seek_frame seatshuffle_stb_vorbis_seek_frame
#define stb_vorbis_seek_start seatshuffle_stb_vorbis_seek_start
#define stb_vorbis_stream_length_in_samples seatshuffle_stb_vorbis_stream_length_in_samples
#define stb_vorbis_stream_length_in_seconds seatshuffle_stb_vorbis_stream_length_in_seconds
#else
#define STB_VORBIS_HEADER_ONLY
#endif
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
