#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::sdl_audio {

/// A decoded clip in the output's sample format; freed with Mix_FreeChunk when the last
/// holder lets go. Views made from a chunk hold their source, so a voice keeps alive all
/// the samples it plays.
using ChunkPtr = std::shared_ptr<Mix_Chunk>;

/// The format the mixer opened with: every chunk is in it.
struct OutputFormat {
  int frequency = 44100;
  std::uint16_t format = AUDIO_S16SYS;
  int channels = 2;
  int BytesPerFrame() const;
};

/// Decodes OGG, MP3 or WAV bytes (whatever Mix_LoadWAV_RW can read) into one chunk.
/// nullptr with the decoder's message in `error` when the bytes cannot be read.
ChunkPtr DecodeChunk(std::span<const std::uint8_t> bytes, std::string& error);

/// A chunk of `bytes` bytes of digital silence.
ChunkPtr AllocateSilence(std::size_t bytes);

std::size_t FrameCount(const Mix_Chunk& chunk, const OutputFormat& format);

/// A chunk that starts `startFrame` frames into `source` (less than its frame count).
/// For one pass it is a view into the source's samples; for a loop it is a copy turned
/// round so that every pass plays from that point through the end and on to it again.
ChunkPtr StartingAt(const ChunkPtr& source, std::size_t startFrame, bool loop,
                    const OutputFormat& format);

/// A copy played `pitch` times as fast (higher and shorter above 1), by linear
/// interpolation. Only 16-bit output is resampled; nullptr for any other format.
ChunkPtr Resampled(const ChunkPtr& source, float pitch, const OutputFormat& format);

}  // namespace platform::sdl_audio
