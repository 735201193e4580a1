/*
 * Turns encoded clips into sample buffers that SDL_mixer can play, and derives variants that start
 * later or run at another pitch. Buffers made here come from one helper that ties the samples'
 * lifetime to the chunk, while a one-pass offset start borrows its source's samples instead. Sizes
 * and offsets are counted in whole frames of the output format, so channels stay aligned. Failure
 * is a null pointer, and only decoding also gives a reason.
 */
#include "platform/backend/sdl_audio/MixChunks.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl_audio {
namespace {

void FreeChunk(Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }

/// A chunk owning `bytes` bytes of fresh SDL memory (freed with the chunk).
ChunkPtr AllocateChunk(std::size_t bytes) {
  // At least one byte is requested, so a null result means out of memory even for an empty chunk.
  auto* samples = static_cast<Uint8*>(SDL_malloc(std::max<std::size_t>(bytes, 1)));
  if (!samples) return nullptr;
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes));
  if (!chunk) {
    SDL_free(samples);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk then frees the samples too
  return ChunkPtr(chunk, FreeChunk);
}

}  // namespace

int OutputFormat::BytesPerFrame() const {
  // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
  return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(channels, 1);
}

ChunkPtr DecodeChunk(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.empty()) {
    error = "the clip is empty";
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) {
    error = SDL_GetError();
    return nullptr;
  }
  // The 1 hands the stream over to be closed, on failure too. The samples come out in the opened
  // device's format, so the mixer must be open first.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  return ChunkPtr(chunk, FreeChunk);
}

ChunkPtr AllocateSilence(std::size_t bytes) {
  ChunkPtr chunk = AllocateChunk(bytes);
  if (chunk) std::memset(chunk->abuf, 0, bytes);
  return chunk;
}

std::size_t FrameCount(const Mix_Chunk& chunk, const OutputFormat& format) {
  // Integer division drops a trailing partial frame.
  return chunk.alen / static_cast<std::size_t>(format.BytesPerFrame());
}

ChunkPtr StartingAt(const ChunkPtr& source, std::size_t startFrame, bool loop,
                    const OutputFormat& format) {
  const std::size_t frameBytes = static_cast<std::size_t>(format.BytesPerFrame());
  const std::size_t total = FrameCount(*source, format) * frameBytes;
  const std::size_t offset = std::min(startFrame * frameBytes, total);
  if (!loop) {
    Mix_Chunk* view = Mix_QuickLoad_RAW(source->abuf + offset, static_cast<Uint32>(total - offset));
    if (!view) return nullptr;
    // The view borrows the source's samples: it holds the source until it is freed.
    return ChunkPtr(view, [source](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); });
  }
  ChunkPtr turned = AllocateChunk(total);
  if (!turned) return nullptr;
  // With 10 frames of 4 bytes and a start at frame 3, bytes 12 to 39 go first, then bytes 0 to 11.
  std::memcpy(turned->abuf, source->abuf + offset, total - offset);
  std::memcpy(turned->abuf + (total - offset), source->abuf, offset);
  return turned;
}

ChunkPtr Resampled(const ChunkPtr& source, float pitch, const OutputFormat& format) {
  if (SDL_AUDIO_BITSIZE(format.format) != 16 || !SDL_AUDIO_ISSIGNED(format.format)) return nullptr;
  const int channels = std::max(format.channels, 1);
  const std::size_t inFrames = FrameCount(*source, format);
  // The pitch must be above zero. 1000 frames at 1.5 give 666.
  const auto outFrames =
      static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / pitch));
  ChunkPtr out = AllocateChunk(outFrames * static_cast<std::size_t>(format.BytesPerFrame()));
  if (!out) return nullptr;
  const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
  auto* dst = reinterpret_cast<Sint16*>(out->abuf);
  for (std::size_t frame = 0; frame < outFrames; ++frame) {
    const double at = static_cast<double>(frame) * pitch;
    // An empty source gives no output frames, so inFrames - 1 is not evaluated at zero.
    const auto left = std::min(static_cast<std::size_t>(at), inFrames - 1);
    // The last frame has no right neighbour and blends with itself: 4 frames at pitch 0.5 put
    // output frame 7 at 3.5, which repeats frame 3.
    const std::size_t right = std::min(left + 1, inFrames - 1);
    const double t = at - static_cast<double>(left);
    for (int c = 0; c < channels; ++c) {
      const double a = in[left * channels + c];
      const double b = in[right * channels + c];
      dst[frame * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

}  // namespace platform::sdl_audio
