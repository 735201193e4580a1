#include "platform/backend/sdl_audio/Mp3Loop.h"

#include <SDL.h>
#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform::sdl_audio {
namespace {

constexpr std::size_t kBlockBytes = 16384;
constexpr int kMostIdleRounds = 16;
using Reader = std::pair<const std::vector<std::uint8_t>*, std::size_t*>;

// The decoder reads the clip's bytes through these, as from a file.
mpg123_ssize_t ReadBytes(void* handle, void* out, size_t count) {
  auto* loop = static_cast<Reader*>(handle);
  const std::vector<std::uint8_t>& bytes = *loop->first;
  std::size_t& at = *loop->second;
  const std::size_t n = std::min(count, bytes.size() - std::min(at, bytes.size()));
  std::memcpy(out, bytes.data() + at, n);
  at += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t SeekBytes(void* handle, off_t offset, int whence) {
  auto* loop = static_cast<Reader*>(handle);
  const auto size = static_cast<off_t>(loop->first->size());
  off_t to = offset;
  if (whence == SEEK_CUR) to = static_cast<off_t>(*loop->second) + offset;
  if (whence == SEEK_END) to = size + offset;
  if (to < 0 || to > size) return -1;
  *loop->second = static_cast<std::size_t>(to);
  return to;
}

bool InitDecoderLibrary() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
  return ready;
}

}  // namespace

bool Mp3Loop::LooksLikeMp3(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0) return true;
  // An MPEG audio frame header: eleven set sync bits, then layer III.
  return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 &&
         (bytes[1] & 0x06) == 0x02;
}

Mp3Loop::Mp3Loop(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    : m_Bytes(std::move(bytes)), m_Block(kBlockBytes) {}

Mp3Loop::~Mp3Loop() {
  if (m_Decoder) mpg123_delete(m_Decoder);
  if (m_Converter) SDL_FreeAudioStream(m_Converter);
}

std::unique_ptr<Mp3Loop> Mp3Loop::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                       const OutputFormat& output, std::string& error) {
  if (!bytes || bytes->empty()) {
    error = "the clip is empty";
    return nullptr;
  }
  if (!InitDecoderLibrary()) {
    error = "libmpg123 does not start";
    return nullptr;
  }
  std::unique_ptr<Mp3Loop> loop(new Mp3Loop(std::move(bytes)));
  int result = MPG123_OK;
  loop->m_Decoder = mpg123_new(nullptr, &result);
  if (!loop->m_Decoder) {
    error = mpg123_plain_strerror(result);
    return nullptr;
  }
  mpg123_param(loop->m_Decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // 16-bit samples at the clip's own rate and channels; SDL converts them as SDL2_mixer
  // does for a clip it decodes whole.
  mpg123_format_none(loop->m_Decoder);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(loop->m_Decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (!loop->Rewind(error)) return nullptr;
  int encoding = 0;
  if (mpg123_getformat(loop->m_Decoder, &loop->m_Rate, &loop->m_Channels, &encoding) != MPG123_OK) {
    error = mpg123_strerror(loop->m_Decoder);
    return nullptr;
  }
  loop->m_Converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(loop->m_Channels),
                                         static_cast<int>(loop->m_Rate), output.format,
                                         static_cast<Uint8>(output.channels), output.frequency);
  if (!loop->m_Converter) {
    error = SDL_GetError();
    return nullptr;
  }
  // A clip that yields no sample at all would only ever play silence.
  if (!loop->DecodeMore()) {
    error = "the clip holds no samples";
    return nullptr;
  }
  return loop;
}

bool Mp3Loop::Rewind(std::string& error) {
  mpg123_close(m_Decoder);
  m_ReadAt = 0;
  m_Reader = {m_Bytes.get(), &m_ReadAt};
  if (mpg123_replace_reader_handle(m_Decoder, ReadBytes, SeekBytes, nullptr) != MPG123_OK ||
      mpg123_open_handle(m_Decoder, &m_Reader) != MPG123_OK) {
    error = mpg123_strerror(m_Decoder);
    return false;
  }
  return true;
}

bool Mp3Loop::DecodeMore() {
  size_t done = 0;
  const int result = mpg123_read(m_Decoder, m_Block.data(), m_Block.size(), &done);
  if (done > 0 && SDL_AudioStreamPut(m_Converter, m_Block.data(), static_cast<int>(done)) != 0)
    return false;
  if (result == MPG123_OK || result == MPG123_NEW_FORMAT) return true;
  // The end of the clip (or a broken frame at it): what the converter still holds goes
  // out, and the next pass starts at the first sample.
  SDL_AudioStreamFlush(m_Converter);
  return result == MPG123_DONE && done > 0;
}

void Mp3Loop::Fill(std::uint8_t* out, std::size_t length) {
  std::size_t written = 0;
  int idle = 0;  // rounds in a row that brought no sample
  while (written < length && !m_Failed) {
    const int got =
        SDL_AudioStreamGet(m_Converter, out + written, static_cast<int>(length - written));
    if (got < 0) {
      m_Failed = true;
      break;
    }
    written += static_cast<std::size_t>(got);
    if (written == length) break;
    // A decoder that yields nothing round after round falls silent rather than spinning
    // the audio thread (the end of a pass and a new start take two or three rounds).
    idle = got > 0 ? 0 : idle + 1;
    if (idle > kMostIdleRounds) {
      m_Failed = true;
      break;
    }
    std::string error;
    // At the end of the clip: start over at its first sample.
    if (!DecodeMore() && !Rewind(error)) m_Failed = true;
  }
  if (written < length) std::memset(out + written, 0, length - written);
}

}  // namespace platform::sdl_audio
