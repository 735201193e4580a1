// The SDL2_mixer device against SDL's "disk" driver, which writes the mixed 16-bit stereo
// stream to a file in real time: what the device plays is read back and measured.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl_audio/SdlMixerAudioDevice.h"
#include "platform/core/Log.h"
#include "support/RepoPaths.h"

namespace {

using platform::AudioClip;
using platform::SdlMixerAudioDevice;
using platform::VoiceId;
using platform::VoiceParams;

constexpr int kRate = 44100;

std::shared_ptr<const std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << "can not read " << path << " (is SEATSHUFFLE_ROOT the repository?)";
  return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
}

AudioClip ShippedClip(const std::string& relativePath) {
  return AudioClip{relativePath, ReadBytes(test_support::RepoRoot() / relativePath)};
}

/// A mono 16-bit WAV of a steady 440 Hz tone at half of full scale, after `silentLead`
/// seconds of silence.
AudioClip ToneClip(float seconds, float silentLead = 0.0f) {
  const auto lead = static_cast<std::uint32_t>(silentLead * kRate);
  const auto frames = lead + static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::uint8_t> wav;
  auto put = [&wav](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  auto tag = [&wav](const char* text) { wav.insert(wav.end(), text, text + 4); };
  tag("RIFF");
  put(36 + frames * 2, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double value = i < lead ? 0.0 : 0.5 * std::sin(2.0 * M_PI * 440.0 * (i - lead) / kRate);
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
  }
  return AudioClip{"tone" + std::to_string(silentLead) + "+" + std::to_string(seconds),
                   std::make_shared<const std::vector<std::uint8_t>>(wav)};
}

/// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_Name(name) {
    if (const char* old = std::getenv(name)) m_Old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_Old) {
      ::setenv(m_Name, m_Old->c_str(), 1);
    } else {
      ::unsetenv(m_Name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_Name;
  std::optional<std::string> m_Old;
};

/// A device on the disk driver, the pumping of its frames, and the stream it wrote.
class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Out = m_Dir.Path() / "out.raw";
    m_Driver.emplace("SDL_AUDIODRIVER", "disk");
    m_File.emplace("SDL_DISKAUDIOFILE", m_Out.string());
    m_Device = SdlMixerAudioDevice::Create();
    ASSERT_NE(m_Device, nullptr);
    ASSERT_EQ(m_Device->DriverName(), "disk");
  }
  void TearDown() override { m_Device.reset(); }

  /// Runs frames of about 10 ms for `seconds` of real time, as the game loop would.
  void Pump(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (Clock::now() < end) {
      const auto now = Clock::now();
      m_Device->Update(std::chrono::duration<float>(now - last).count());
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  /// Seconds of sound the device has written so far, without closing it.
  double SecondsWritten() const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(m_Out, error);
    return error ? 0.0 : static_cast<double>(bytes / 4) / kRate;
  }

  /// Closes the device and returns the left channel of everything it wrote, -1..1.
  std::vector<float> Written() {
    m_Device.reset();
    std::ifstream in(m_Out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> left;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
      std::int16_t sample = 0;
      std::memcpy(&sample, &bytes[at], 2);
      left.push_back(sample / 32768.0f);
    }
    return left;
  }

  /// The root mean square of the stream between two times (seconds from the start).
  static float Rms(const std::vector<float>& stream, double from, double to) {
    const auto begin = std::min(stream.size(), static_cast<std::size_t>(from * kRate));
    const auto end = std::min(stream.size(), static_cast<std::size_t>(to * kRate));
    if (end <= begin) return -1.0f;  // the stream is shorter than asked: fails every check
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(stream[i]) * stream[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
  }
  static float Rms(const std::vector<float>& stream) { return Rms(stream, 0.0, 1e9); }

  /// The stretches of sound in the stream, in seconds, split at runs of exact digital
  /// silence of at least 50 ms. Times come from the stream itself, so a slow machine that
  /// pumps late shifts them but does not break what they show.
  struct Segment {
    double begin;
    double end;
    double Length() const { return end - begin; }
  };
  static std::vector<Segment> Segments(const std::vector<float>& stream) {
    constexpr std::size_t kGap = kRate / 20;
    std::vector<Segment> out;
    std::size_t i = 0;
    while (i < stream.size()) {
      while (i < stream.size() && stream[i] == 0.0f) ++i;
      if (i == stream.size()) break;
      const std::size_t begin = i;
      std::size_t lastSound = i;
      while (i < stream.size() && i - lastSound < kGap) {
        if (stream[i] != 0.0f) lastSound = i;
        ++i;
      }
      out.push_back(
          {static_cast<double>(begin) / kRate, static_cast<double>(lastSound + 1) / kRate});
    }
    return out;
  }

  /// Pumps until `done` holds, for at most `limit` seconds.
  template <typename Done>
  void PumpUntil(Done done, double limit = 3.0) {
    for (double waited = 0.0; waited < limit && !done(); waited += 0.01) Pump(0.01);
  }

  static VoiceParams At(float volume, bool loop = false) {
    VoiceParams params;
    params.volume = volume;
    params.loop = loop;
    return params;
  }

  test_support::TempDir m_Dir;
  std::filesystem::path m_Out;
  std::optional<ScopedEnv> m_Driver;
  std::optional<ScopedEnv> m_File;
  std::unique_ptr<SdlMixerAudioDevice> m_Device;
};

constexpr float kAudible = 0.01f;  // -40 dBFS; the shipped clips peak near -1.5 dBFS

struct ShippedCase {
  const char* path;
  bool endsWithinPump;
};

class ShippedClips : public DiskAudio, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedClips, PlayAudiblyAndShortOnesReportTheirEnd) {
  VoiceId voice = m_Device->Play(ShippedClip(GetParam().path), At(1.0f));
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(m_Device->IsPlaying(voice));
  Pump(0.5);
  EXPECT_EQ(m_Device->IsPlaying(voice), !GetParam().endsWithinPump);
  EXPECT_GT(Rms(Written()), kAudible);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ShippedClips,
    ::testing::Values(ShippedCase{"Assets/GameMain/UI/UISounds/ButtonClick.ogg", true},
                      ShippedCase{"Assets/GameMain/UI/UISounds/LevelWin.ogg", false},
                      ShippedCase{"Assets/GameMain/Sounds/SeatPick1.ogg", true},
                      ShippedCase{"Assets/GameMain/Sounds/SeatPick2.ogg", true},
                      ShippedCase{"Assets/GameMain/Sounds/SeatDrop1.ogg", true},
                      ShippedCase{"Assets/GameMain/Sounds/SeatDrop2.ogg", true},
                      ShippedCase{"Assets/GameMain/Sounds/SeatDrop3.ogg", true},
                      ShippedCase{"Assets/GameMain/Music/MenuLoop.mp3", false},
                      ShippedCase{"Assets/GameMain/Music/GameLoop.mp3", false}),
    [](const ::testing::TestParamInfo<ShippedCase>& caseInfo) {
      return std::filesystem::path(caseInfo.param.path).stem().string();
    });

TEST_F(DiskAudio, AVoiceAtZeroVolumeIsSilentButStillPlays) {
  VoiceId voice = m_Device->Play(ShippedClip("Assets/GameMain/UI/UISounds/LevelWin.ogg"), At(0.0f));
  ASSERT_NE(voice, 0u);
  Pump(0.5);
  EXPECT_TRUE(m_Device->IsPlaying(voice));
  EXPECT_EQ(Rms(Written()), 0.0f);
}

TEST_F(DiskAudio, VolumeScalesTheOutputAndTakesEffectWhilePlaying) {
  VoiceId voice = m_Device->Play(ToneClip(1.0f), At(1.0f, true));
  Pump(0.4);
  m_Device->SetVolume(voice, 0.25f);
  // A loaded machine may write late: wait until well past the change has been written.
  const double changedBy = SecondsWritten() + 0.4;
  PumpUntil([&] { return SecondsWritten() >= changedBy; });
  // Read the levels off the stream in 20 ms windows rather than at fixed times, so that a
  // loaded machine that writes late shifts the tone but does not change what is measured:
  // the loudest window is the tone at full volume, the last one at the quarter volume.
  const auto stream = Written();
  const double end = static_cast<double>(stream.size()) / kRate;
  float full = 0.0f;
  for (double at = 0.0; at + 0.02 <= end; at += 0.02)
    full = std::max(full, Rms(stream, at, at + 0.02));
  const float quarter = Rms(stream, end - 0.03, end - 0.01);
  EXPECT_NEAR(full, 0.5f / std::sqrt(2.0f), 0.02f);  // a sine of amplitude 0.5
  EXPECT_NEAR(quarter / full, 0.25f, 0.02f);
}

TEST_F(DiskAudio, ALoopingVoiceKeepsPlayingPastItsEndUntilStopped) {
  const AudioClip pick = ShippedClip("Assets/GameMain/Sounds/SeatPick1.ogg");  // 0.14 s
  VoiceId voice = m_Device->Play(pick, At(1.0f, true));
  Pump(0.6);
  EXPECT_TRUE(m_Device->IsPlaying(voice));
  m_Device->Stop(voice);
  EXPECT_FALSE(m_Device->IsPlaying(voice));
  Pump(0.4);
  EXPECT_EQ(m_Device->PlayingCount(), 0u);
  const auto stream = Written();
  const auto sound = Segments(stream);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_GT(sound[0].Length(), 0.5);  // well past the clip's own 0.14 s
  EXPECT_LT(sound[0].end, static_cast<double>(stream.size()) / kRate - 0.2);  // and then quiet
}

TEST_F(DiskAudio, PausingHoldsAVoiceThatStillCountsAsPlayingAndResumingGoesOn) {
  VoiceId voice = m_Device->Play(ToneClip(0.5f), At(1.0f));
  Pump(0.3);
  m_Device->SetPaused(voice, true);
  Pump(0.5);  // longer than what is left of the tone
  EXPECT_TRUE(m_Device->IsPlaying(voice));
  m_Device->SetPaused(voice, false);
  PumpUntil([&] { return !m_Device->IsPlaying(voice); });
  EXPECT_FALSE(m_Device->IsPlaying(voice));  // the rest of the tone played and ran out
  Pump(0.1);
  const auto sound = Segments(Written());
  ASSERT_EQ(sound.size(), 2u);
  EXPECT_GT(sound[1].begin - sound[0].end, 0.4);
  // It went on from where it was held: the two parts make up the tone once.
  EXPECT_NEAR(sound[0].Length() + sound[1].Length(), 0.5, 0.01);
}

TEST_F(DiskAudio, PausingEverythingHoldsAllVoicesAndKeepsEachVoicesOwnPause) {
  VoiceId loud = m_Device->Play(ToneClip(2.0f), At(1.0f, true));
  VoiceId quiet = m_Device->Play(ToneClip(2.0f), At(0.25f, true));
  m_Device->SetPaused(loud, true);
  Pump(0.3);
  m_Device->SetAllPaused(true);
  VoiceId later = m_Device->Play(ToneClip(2.0f), At(1.0f));  // starts held
  Pump(0.4);
  m_Device->SetAllPaused(false);
  m_Device->Stop(later);
  Pump(0.3);
  EXPECT_TRUE(m_Device->IsPlaying(loud));
  EXPECT_TRUE(m_Device->IsPlaying(quiet));
  const auto stream = Written();
  const auto sound = Segments(stream);
  ASSERT_EQ(sound.size(), 2u);
  EXPECT_GT(sound[1].begin - sound[0].end, 0.3);  // nothing sounded while all was held
  // Before and after, only the quiet voice: the loud one keeps its own pause.
  const float tone = 0.5f / std::sqrt(2.0f);
  EXPECT_NEAR(Rms(stream, sound[0].begin + 0.02, sound[0].end - 0.02), 0.25f * tone, 0.01f);
  EXPECT_NEAR(Rms(stream, sound[1].begin + 0.02, sound[1].end - 0.02), 0.25f * tone, 0.01f);
}

TEST_F(DiskAudio, PitchAndStartOffsetShortenWhatIsLeftToPlay) {
  VoiceId plain = m_Device->Play(ToneClip(0.6f), At(1.0f));
  VoiceParams fast = At(1.0f);
  fast.pitch = 2.0f;
  VoiceId doubled = m_Device->Play(ToneClip(0.6f), fast);
  VoiceParams late = At(1.0f);
  late.startSeconds = 0.4f;
  VoiceId offset = m_Device->Play(ToneClip(0.6f), late);
  VoiceParams beyond = At(1.0f);
  beyond.startSeconds = 5.0f;
  VoiceId over = m_Device->Play(ToneClip(0.6f), beyond);
  EXPECT_NE(over, 0u);
  EXPECT_FALSE(m_Device->IsPlaying(over));
  // At twice the speed the tone lasts 0.3 s, and from 0.4 s in only 0.2 s is left: both
  // end while the plain one still plays.
  PumpUntil([&] { return !m_Device->IsPlaying(doubled) && !m_Device->IsPlaying(offset); });
  EXPECT_FALSE(m_Device->IsPlaying(doubled));
  EXPECT_FALSE(m_Device->IsPlaying(offset));
  EXPECT_TRUE(m_Device->IsPlaying(plain));
}

TEST_F(DiskAudio, ALoopStartedPartWayInWrapsRoundToTheClipsStart) {
  VoiceParams params = At(1.0f, true);
  params.startSeconds = 0.3f;
  m_Device->Play(ToneClip(0.3f, 0.3f), params);  // 0.3 s of silence, then 0.3 s of tone
  Pump(1.1);
  const auto sound = Segments(Written());
  ASSERT_GE(sound.size(), 2u);
  // The tone comes first: a loop that wrapped wrongly would open with 0.3 s of silence
  // (the output's start under a loaded machine may lag a little).
  EXPECT_LT(sound[0].begin, 0.2);
  EXPECT_NEAR(sound[0].Length(), 0.3, 0.01);
  EXPECT_NEAR(sound[1].begin - sound[0].end, 0.3, 0.01);  // then the silence of the start
}

TEST_F(DiskAudio, TwoMusicLoopsOverlapForACrossFade) {
  VoiceId menu = m_Device->Play(ShippedClip("Assets/GameMain/Music/MenuLoop.mp3"), At(0.3f, true));
  VoiceId game = m_Device->Play(ShippedClip("Assets/GameMain/Music/GameLoop.mp3"), At(0.0f, true));
  for (int step = 1; step <= 10; ++step) {
    Pump(0.05);
    m_Device->SetVolume(menu, 0.3f * (1.0f - step / 10.0f));
    m_Device->SetVolume(game, 0.3f * step / 10.0f);
  }
  EXPECT_TRUE(m_Device->IsPlaying(menu));
  EXPECT_TRUE(m_Device->IsPlaying(game));
  EXPECT_EQ(m_Device->PlayingCount(), 2u);
  EXPECT_GT(Rms(Written()), kAudible);
}

TEST_F(DiskAudio, AStoppedMusicLoopLeavesItsChannelToTheNextClip) {
  VoiceId music = m_Device->Play(ShippedClip("Assets/GameMain/Music/MenuLoop.mp3"), At(1.0f, true));
  Pump(0.3);
  EXPECT_TRUE(m_Device->IsPlaying(music));
  m_Device->Stop(music);
  Pump(0.2);  // a stretch of silence between the two
  VoiceId tone = m_Device->Play(ToneClip(0.3f), At(1.0f));
  PumpUntil([&] { return !m_Device->IsPlaying(tone); });
  EXPECT_FALSE(m_Device->IsPlaying(tone));
  const std::vector<float> stream = Written();
  const std::vector<Segment> segments = Segments(stream);
  ASSERT_GE(segments.size(), 2u);
  EXPECT_GT(Rms(stream, segments.front().begin, segments.front().end), kAudible);
  // The channel the loop left plays the tone itself, neither the music nor silence.
  const Segment last = segments.back();
  EXPECT_NEAR(last.Length(), 0.3, 0.02);
  EXPECT_NEAR(Rms(stream, last.begin + 0.01, last.end - 0.01), 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(DiskAudio, AnAssetWhoseBytesChangedIsDecodedAfresh) {
  AudioClip longer = ToneClip(2.0f);
  longer.assetName = "Same";
  m_Device->Stop(m_Device->Play(longer, At(1.0f)));
  AudioClip shorter = ToneClip(0.1f);
  shorter.assetName = "Same";
  VoiceId voice = m_Device->Play(shorter, At(1.0f));
  Pump(0.5);
  EXPECT_FALSE(m_Device->IsPlaying(voice));
}

TEST_F(DiskAudio, ClipsThatCanNotBeDecodedAreRefusedWithAnError) {
  platform::CapturingLogSink log;
  auto junk = std::make_shared<const std::vector<std::uint8_t>>(2000, std::uint8_t{0x5a});
  EXPECT_EQ(m_Device->Play(AudioClip{"Junk", junk}, At(1.0f)), 0u);
  EXPECT_TRUE(log.ContainsFragment(platform::LogLevel::Error, "can not decode 'Junk'"));
  EXPECT_EQ(m_Device->Play(AudioClip{"Nothing", nullptr}, At(1.0f)), 0u);
  EXPECT_EQ(m_Device->Play(AudioClip{"Empty", std::make_shared<const std::vector<std::uint8_t>>()},
                           At(1.0f)),
            0u);
  EXPECT_EQ(m_Device->PlayingCount(), 0u);
}

TEST_F(DiskAudio, OnlyOneDeviceOpensAtATime) {
  platform::CapturingLogSink log;
  EXPECT_EQ(SdlMixerAudioDevice::Create(), nullptr);
  EXPECT_TRUE(log.ContainsFragment(platform::LogLevel::Error, "open already"));
}

TEST_F(DiskAudio, AnOutputOpenedLaterStartsTheVoicesThatWaitedForIt) {
  m_Device.reset();
  std::filesystem::remove(m_Out);
  platform::SdlMixerAudioOptions options;
  options.openLater = true;
  m_Device = SdlMixerAudioDevice::Create(options);
  ASSERT_NE(m_Device, nullptr);
  EXPECT_FALSE(m_Device->IsOpen());
  const VoiceId kept = m_Device->Play(ToneClip(1.0f), At(1.0f, true));
  const VoiceId stopped = m_Device->Play(ToneClip(1.0f, 0.5f), At(1.0f));
  ASSERT_NE(kept, 0u);
  ASSERT_NE(stopped, 0u);
  m_Device->SetVolume(kept, 0.25f);
  m_Device->Stop(stopped);
  Pump(0.2);
  EXPECT_TRUE(m_Device->IsPlaying(kept));  // waiting counts as playing
  EXPECT_FALSE(m_Device->IsPlaying(stopped));
  EXPECT_FALSE(std::filesystem::exists(m_Out));  // no output yet

  ASSERT_TRUE(m_Device->Open());
  EXPECT_TRUE(m_Device->IsOpen());
  EXPECT_EQ(m_Device->DriverName(), "disk");
  PumpUntil([&] { return SecondsWritten() >= 1.0; });
  EXPECT_TRUE(m_Device->IsPlaying(kept));
  EXPECT_EQ(m_Device->PlayingCount(), 1u);
  // The looping tone at the volume set while it waited, from the start of the stream, and
  // nothing of the stopped voice (a full-volume tone after half a second) on top of it.
  const auto stream = Written();
  const float quarterTone = 0.25f * 0.5f / std::sqrt(2.0f);
  EXPECT_NEAR(Rms(stream, 0.1, 0.45), quarterTone, 0.02f);
  EXPECT_NEAR(Rms(stream, 0.55, 0.95), quarterTone, 0.02f);
}

TEST(SdlMixerAudioDevice, WithoutASoundDeviceItFallsBackToTheSilentDriverAndKeepsWorking) {
  platform::CapturingLogSink log;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    auto device = SdlMixerAudioDevice::Create();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsSilentFallback());
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_TRUE(log.ContainsFragment(platform::LogLevel::Warning, "no sound device"));
    VoiceId voice = device->Play(ShippedClip("Assets/GameMain/UI/UISounds/ButtonClick.ogg"), {});
    ASSERT_NE(voice, 0u);
    for (int frame = 0; frame < 200 && device->IsPlaying(voice); ++frame) {
      device->Update(0.01f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->IsPlaying(voice));  // finished callbacks fire on the silent driver too
  }
  // The fallback does not stick: the next device opens the driver asked for.
  test_support::TempDir dir;
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", (dir.Path() / "out.raw").string());
  auto device = SdlMixerAudioDevice::Create();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->DriverName(), "disk");
  EXPECT_FALSE(device->IsSilentFallback());
}

}  // namespace
