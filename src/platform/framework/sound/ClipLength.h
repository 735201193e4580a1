#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

/// The playing time of an Ogg Vorbis clip in seconds, or nothing when the bytes are not
/// a readable Ogg Vorbis stream.
std::optional<float> OggVorbisLengthSeconds(std::span<const std::uint8_t> bytes);

}  // namespace platform
