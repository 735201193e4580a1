#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/sdl_audio/MixChunks.h"

struct mpg123_handle_struct;
struct _SDL_AudioStream;

namespace platform::sdl_audio {

/// An MP3 loop played without decoding it whole: whenever the mixer wants the next few
/// milliseconds, they are decoded from the encoded bytes (with libmpg123, the decoder
/// SDL2_mixer uses for MP3) and turned into the output's format; at the end of the clip
/// decoding starts over from its first sample. A music loop then holds its encoded bytes
/// (a few hundred KiB) instead of every decoded sample (megabytes), and playing one costs
/// nothing up front. Made on the main thread; Fill runs on SDL's audio thread only.
class Mp3Loop {
 public:
  /// True when the bytes start like an MP3 file (an ID3 tag or an MPEG audio frame).
  static bool LooksLikeMp3(const std::vector<std::uint8_t>& bytes);
  /// Opens the decoder and reads the clip's format; nullptr with the reason in `error`
  /// when the bytes do not decode.
  static std::unique_ptr<Mp3Loop> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                       const OutputFormat& output, std::string& error);
  ~Mp3Loop();
  Mp3Loop(const Mp3Loop&) = delete;
  Mp3Loop& operator=(const Mp3Loop&) = delete;

  /// Writes the next `length` bytes of the loop in the output format. After a decoding
  /// failure the rest is silence.
  void Fill(std::uint8_t* out, std::size_t length);

 private:
  explicit Mp3Loop(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  /// (Re)opens the decoder at the clip's first byte; false (error set) when it can not.
  bool Rewind(std::string& error);
  /// Decodes about one block more into the converter; false when nothing more comes.
  bool DecodeMore();

  std::shared_ptr<const std::vector<std::uint8_t>> m_Bytes;
  std::size_t m_ReadAt = 0;
  /// What the decoder's reader reads: the bytes and the position in them.
  std::pair<const std::vector<std::uint8_t>*, std::size_t*> m_Reader;
  mpg123_handle_struct* m_Decoder = nullptr;
  _SDL_AudioStream* m_Converter = nullptr;
  std::vector<std::uint8_t> m_Block;
  long m_Rate = 0;
  int m_Channels = 0;
  bool m_Failed = false;
};

}  // namespace platform::sdl_audio
