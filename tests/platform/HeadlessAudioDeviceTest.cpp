/*
 * Checks the silent audio device through its records: a clip is played, time is moved on by hand
 * with Update, and the voice is read back by its id. A clip's length decides when its voice runs
 * out, so the Ogg length reader is tested here too, with a real file and with bytes it must
 * refuse.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "SoundFixture.h"
#include "platform/framework/sound/ClipLength.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"

using namespace platform;

namespace {

// If the file can't be opened the byte vector is empty rather than null, which the first test
// asserts against.
AudioClip BeepClip() {
  std::ifstream file(sound_test::BeepOgg(), std::ios::binary);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>((std::istreambuf_iterator<char>(file)),
                                                           std::istreambuf_iterator<char>());
  return {"Beep.ogg", bytes};
}

AudioClip JunkClip(const char* name) {
  return {name, std::make_shared<std::vector<std::uint8_t>>(
                    std::vector<std::uint8_t>{'I', 'D', '3', 0, 1, 2})};
}

}  // namespace

TEST(ClipLength, ReadsTheOggLengthAndRejectsOtherBytes) {
  const AudioClip beep = BeepClip();
  ASSERT_FALSE(beep.bytes->empty());
  const auto seconds = OggVorbisLengthSeconds(*beep.bytes);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(*seconds, sound_test::kBeepSeconds, 0.01f);
  EXPECT_FALSE(OggVorbisLengthSeconds(*JunkClip("x").bytes).has_value());
  EXPECT_FALSE(OggVorbisLengthSeconds({}).has_value());
  // A truncated file is not read past its end.
  std::vector<std::uint8_t> half(beep.bytes->begin(), beep.bytes->begin() + 200);
  EXPECT_FALSE(OggVorbisLengthSeconds(half).has_value());
}

TEST(HeadlessAudioDevice, NonLoopingVoiceRunsOutAfterItsLengthOverPitch) {
  struct Case {
    AudioClip clip;
    float pitch;
    float runsOutAfter;
  };
  // The run time is length over pitch: 0.75 s at pitch 1.5 lasts 0.5 s. The last clip has data of
  // no readable length, so the device's fallback applies.
  for (const Case& c :
       {Case{BeepClip(), 1.0f, 0.75f}, Case{BeepClip(), 1.5f, 0.5f},
        Case{JunkClip("Music.mp3"), 1.0f, HeadlessAudioDevice::kUnknownLengthSeconds}}) {
    SCOPED_TRACE(c.clip.assetName + " pitch " + std::to_string(c.pitch));
    HeadlessAudioDevice device;
    VoiceParams params;
    params.pitch = c.pitch;
    const VoiceId voice = device.Play(c.clip, params);
    ASSERT_NE(voice, 0u);
    // Stops 0.05 s short of the end and then goes 0.05 s past it, at 0.45 s and 0.55 s for the
    // second case, which leaves room for a small error in the measured length.
    device.Update(c.runsOutAfter - 0.05f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Update(0.1f);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_TRUE(device.Find(voice)->ranOut);
  }
}

TEST(HeadlessAudioDevice, RecordsLoopingPausedAndStoppedVoices) {
  HeadlessAudioDevice device;
  VoiceParams looping;
  looping.groupName = "Music";
  looping.loop = true;
  looping.volume = 0.3f;
  const VoiceId music = device.Play(BeepClip(), looping);
  const VoiceId click = device.Play(BeepClip(), VoiceParams{});
  device.SetPaused(click, true);
  device.Update(5.0f);
  EXPECT_TRUE(device.IsPlaying(music)) << "a loop never runs out";
  EXPECT_TRUE(device.IsPlaying(click)) << "a paused voice does not advance";
  device.SetPaused(click, false);
  device.Update(0.8f);
  EXPECT_FALSE(device.IsPlaying(click));
  device.Stop(music);
  device.Update(0.1f);

  const auto* record = device.Find(music);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->assetName, "Beep.ogg");
  EXPECT_EQ(record->groupName, "Music");
  EXPECT_FLOAT_EQ(record->startVolume, 0.3f);
  EXPECT_TRUE(record->loop);
  EXPECT_FALSE(record->ranOut);
  ASSERT_TRUE(record->stoppedAt.has_value());
  // The device's clock also runs while a voice is paused: 5.0 + 0.8 = 5.8 at the stop. The last
  // 0.1 s comes after it and does not count.
  EXPECT_NEAR(*record->stoppedAt, 5.8, 1e-6);
  EXPECT_TRUE(device.Playing().empty());
  // Ended voices keep their records, so the one that ran out and the stopped one are both found.
  EXPECT_EQ(device.OfAsset("Beep.ogg").size(), 2u);
  EXPECT_EQ(device.Find(99), nullptr);
  device.Stop(99);  // unknown voices are ignored
}

TEST(HeadlessAudioDevice, RefusesAClipWithoutData) {
  HeadlessAudioDevice device;
  // Id 0 means that no voice was started.
  EXPECT_EQ(device.Play(AudioClip{"Nothing.ogg", nullptr}, VoiceParams{}), 0u);
  EXPECT_TRUE(device.Records().empty());
}
