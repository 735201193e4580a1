#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "game/ui/FeedbackCues.h"
#include "game/ui/SoundHapticsSettings.h"

using namespace forms_test;
using game::Cue;
using game::FeedbackCues;

namespace {

// A step of the remaining time passes a mark of the last ten seconds exactly once, and
// never the time-out's 0 or a second above ten.
TEST(FeedbackCues, TheClockTicksOnceAtEachOfItsLastTenWholeSeconds) {
  struct Step {
    float before, after;
    int mark;
  };
  const Step steps[] = {
      {10.01f, 9.99f, 10}, {9.99f, 9.97f, 0}, {9.0f, 8.98f, 9},  {9.02f, 9.0f, 0},
      {1.01f, 0.99f, 1},   {0.5f, 0.0f, 0},   {0.01f, -0.2f, 0}, {11.01f, 10.99f, 0},
      {10.99f, 10.0f, 0},  {12.0f, 8.5f, 0},  {5.5f, 5.5f, 0},   {3.2f, 3.4f, 0},
      {2.5f, 0.5f, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.before << " -> " << s.after);
    EXPECT_EQ(FeedbackCues::PassedTickMark(s.before, s.after), s.mark);
  }
  // A clock that runs down in frames of 1/60 s ticks ten times, at 10 … 1.
  std::vector<int> marks;
  for (float t = 12.0f, step = 1.0f / 60.0f; t > 0.0f; t -= step)
    if (int m = FeedbackCues::PassedTickMark(t, t - step)) marks.push_back(m);
  EXPECT_EQ(marks, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

std::vector<const platform::HeadlessAudioDevice::Record*> VoicesSince(
    const platform::HeadlessAudioDevice& audio, std::size_t first) {
  std::vector<const platform::HeadlessAudioDevice::Record*> voices;
  for (std::size_t i = first; i < audio.Records().size(); ++i)
    voices.push_back(&audio.Records()[i]);
  return voices;
}

// Every cue sounds once from its own group and vibrates with its own pattern; the sound
// switch silences the sounds of both groups, the haptics switch every vibration.
TEST(FeedbackCues, EveryCueSoundsAndVibratesAndEachSwitchSilencesItsHalf) {
  FormsGame game(Start{});
  ASSERT_TRUE(game.ToMenu());
  auto& audio = game.Session().Audio();
  auto& haptics = game.Session().Haptics();
  int vibrating = 0;

  struct Switches {
    bool soundMuted, hapticsMuted;
  };
  for (const Switches sw : {Switches{false, false}, Switches{true, false}, Switches{false, true},
                            Switches{true, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "sound muted " << sw.soundMuted << ", haptics muted " << sw.hapticsMuted);
    game::SoundHapticsSettings::StoreSoundMuted(sw.soundMuted);
    const int stopsBefore = haptics.StopCount();
    game::SoundHapticsSettings::StoreHapticsMuted(sw.hapticsMuted);
    EXPECT_EQ(haptics.StopCount(), stopsBefore + (sw.hapticsMuted ? 1 : 0))
        << "switching haptics off ends a running vibration";
    haptics.TakePatterns();
    game.Session().TakeCues();
    vibrating = 0;
    for (Cue cue : game::kAllCues) {
      SCOPED_TRACE(FeedbackCues::Name(cue));
      // Each cue on its own: no earlier sound holds the group's agents.
      game::GameEntry::Sound().StopAllLoadedSounds();
      game.Frames(1);
      const std::size_t first = audio.Records().size();
      FeedbackCues::Play(cue);
      game.Frames(3);  // the clip loads, then the voice starts
      const auto voices = VoicesSince(audio, first);
      ASSERT_EQ(voices.size(), 1u) << "one sound per cue";
      EXPECT_FALSE(voices[0]->assetName.empty());
      EXPECT_TRUE(voices[0]->groupName == "Sound" || voices[0]->groupName == "UISound");
      if (sw.soundMuted)
        EXPECT_EQ(voices[0]->startVolume, 0.0f) << voices[0]->groupName << " obeys the switch";
      else
        EXPECT_GT(voices[0]->startVolume, 0.0f);

      const std::vector<platform::VibrationPattern> patterns = haptics.TakePatterns();
      const platform::VibrationPattern& own = FeedbackCues::Pattern(cue);
      if (!own.milliseconds.empty()) ++vibrating;
      if (sw.hapticsMuted || own.milliseconds.empty()) {
        EXPECT_TRUE(patterns.empty());
      } else {
        ASSERT_EQ(patterns.size(), 1u);
        EXPECT_EQ(patterns[0], own);
        EXPECT_LE(own.TotalMilliseconds(), 500) << "a short pattern";
      }
    }
    const std::vector<Cue> heard = game.Session().TakeCues();
    EXPECT_EQ(heard, std::vector<Cue>(std::begin(game::kAllCues), std::end(game::kAllCues)));
  }
  // Pick-up, drop, seated, refused drop, win and time-out.
  EXPECT_EQ(vibrating, 6);
  // Both groups were heard: the cues cover level sounds and interface sounds.
  bool level = false, ui = false;
  for (const auto& record : audio.Records()) {
    level = level || record.groupName == "Sound";
    ui = ui || record.groupName == "UISound";
  }
  EXPECT_TRUE(level && ui);
}

}  // namespace
