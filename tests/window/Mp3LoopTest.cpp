// A music loop decoded as it plays, against the same clip decoded whole by SDL2_mixer: the
// samples must match pass after pass, the seam included.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/sdl_audio/MixChunks.h"
#include "platform/backend/sdl_audio/Mp3Loop.h"
#include "support/RepoPaths.h"

namespace {

using platform::sdl_audio::DecodeChunk;
using platform::sdl_audio::Mp3Loop;
using platform::sdl_audio::OutputFormat;

// A file that can not be read is reported but does not end the test: gtest's fatal asserts need a
// void function. The caller then gets an empty vector.
std::shared_ptr<const std::vector<std::uint8_t>> ReadBytes(const std::string& relativePath) {
  std::ifstream in(test_support::RepoRoot() / relativePath, std::ios::binary);
  EXPECT_TRUE(in) << "can not read " << relativePath;
  return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
}

/// The mixer open on SDL's silent driver, for whole decodes in the output's format.
class OpenMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its audio driver during init, so the hint has to be set before it.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    // The device may open with other values than those asked for. The loop is given what was
    // really opened, so that its bytes can be compared with the mixer's own decode.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    m_Format = {frequency, format, channels};
  }
  // Undoes SetUp from the last step back: the device closes before the subsystem under it goes.
  // Resetting the hint keeps the silent driver from leaking into later tests of the process.
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  OutputFormat m_Format;
};

TEST_F(OpenMixer, AStreamedLoopPlaysTheWholeDecodeAgainAndAgain) {
  for (const char* path :
       {"Assets/GameMain/Music/MenuLoop.mp3", "Assets/GameMain/Music/GameLoop.mp3"}) {
    SCOPED_TRACE(path);
    const auto bytes = ReadBytes(path);
    std::string error;
    const auto whole = DecodeChunk(*bytes, error);
    ASSERT_NE(whole, nullptr) << error;
    auto loop = Mp3Loop::Open(bytes, m_Format, error);
    ASSERT_NE(loop, nullptr) << error;

    // Two and a half passes, asked for in blocks of uneven sizes as the mixer does.
    const std::size_t length = whole->alen;
    // Dividing by 4 and multiplying again rounds down to whole stereo 16-bit frames: a length of
    // 1004 gives 2510, then 2508 bytes.
    std::vector<std::uint8_t> played(length * 5 / 2 / 4 * 4);
    std::size_t at = 0;
    for (std::size_t block = 0; at < played.size(); ++block) {
      // Blocks alternate between 4000 and 4096 bytes and the last is cut to what is left.
      const std::size_t n = std::min<std::size_t>(block % 2 ? 4096 : 1000 * 4, played.size() - at);
      loop->Fill(played.data() + at, n);
      at += n;
    }
    // Passes 0 and 1 compare the full length, pass 2 the half that remains.
    for (std::size_t pass = 0; pass * length < played.size(); ++pass) {
      const std::size_t n = std::min(length, played.size() - pass * length);
      EXPECT_EQ(std::memcmp(played.data() + pass * length, whole->abuf, n), 0) << "pass " << pass;
    }
  }
}

TEST_F(OpenMixer, BytesThatAreNoMp3DoNotOpenAsALoop) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> tagThenJunk = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
  // Growing keeps the ten bytes above and fills the rest, so the tag's letters alone must not be
  // enough to open a loop.
  tagThenJunk.resize(4000, 0x5a);
  const std::vector<Case> cases = {{"empty", {}},
                                   {"an ID3 tag over junk", tagThenJunk},
                                   {"junk", std::vector<std::uint8_t>(4000, 0x5a)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh string for each case, so that a message from the case before can not satisfy the
    // check below.
    std::string error;
    EXPECT_EQ(
        Mp3Loop::Open(std::make_shared<const std::vector<std::uint8_t>>(c.bytes), m_Format, error),
        nullptr);
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(Mp3Loop::LooksLikeMp3(*ReadBytes("Assets/GameMain/Music/MenuLoop.mp3")));
  EXPECT_FALSE(Mp3Loop::LooksLikeMp3(*ReadBytes("Assets/GameMain/UI/UISounds/ButtonClick.ogg")));
}

}  // namespace
