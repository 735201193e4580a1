/*
 * Runs SoundPlayer against a HeadlessAudioDevice, whose records show the volume, position and
 * state each voice was given. Sounds are requested by asset name, their clips arrive in a later
 * asset update, and the player then starts, fades, replaces or stops voices as time is passed in.
 * Time moves only through the seconds handed to Frame and Run, so fades and endings can be worked
 * out exactly. The fixture's callbacks keep the ids of started and failed sounds, and captured log
 * lines show the warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "platform/core/Log.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"
#include "platform/framework/sound/SoundPlayer.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

const std::string kClick = "Assets/GameMain/UI/UISounds/Click.ogg";
const std::string kWin = "Assets/GameMain/UI/UISounds/Win.ogg";
const std::string kMusic = "Assets/GameMain/Music/Menu.mp3";

// Empty user data, compared by pointer to see that the success callback gets back what the play
// passed in.
class Tag final : public Object {};

class SoundPlayerTest : public ::testing::Test {
 protected:
  SoundPlayerTest() : assets(dir.Path()), player(assets, device) {
    assets.RegisterDefaultImporters(registry);
    sound_test::CopyBeep(dir.Path() / kClick);
    sound_test::CopyBeep(dir.Path() / kWin);
    // Plain text under a music name still serves as a clip here. The tests play it as a loop
    // throughout, so none depends on how long it lasts.
    test_support::WriteFile(dir.Path() / kMusic, "ID3 not really an mp3");
    player.SetPlaySoundSuccessCallback(
        [this](int id, const std::string&, float, const UserData& data) {
          started.push_back(id);
          startedData.push_back(data);
        });
    player.SetPlaySoundFailureCallback([this](int id, const std::string&, const std::string&,
                                              const std::string& message, const UserData&) {
      failed.push_back(id);
      failures.push_back(message);
    });
  }

  /// One frame: the loader completes earlier requests, then the player runs.
  void Frame(float seconds = 0.0f) {
    // Clips that arrive are started before the player's time moves on. With the default of 0
    // seconds a frame starts sounds without advancing fades or playback.
    assets.Update(++frame);
    player.Update(seconds);
  }
  void Run(float seconds, float step = 0.05f) {
    // The small margin keeps rounding in the repeated sum from adding a frame: Run(0.5f) makes ten
    // steps of 0.05 even if `t` ends slightly below 0.5.
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) Frame(step);
  }
  const HeadlessAudioDevice::Record& Voice(const std::string& asset, std::size_t index = 0) {
    // Records remain after a voice has stopped, so tests can still look one up and find it no
    // longer playing. With several plays of one asset, `index` follows the order in which they
    // started.
    auto records = device.OfAsset(asset);
    EXPECT_GT(records.size(), index);
    return *records.at(index);
  }

  // Built from top to bottom: `assets` needs the folder's path, and `player` takes both the assets
  // and the device. In reverse, the player is destroyed before either of them.
  test_support::TempDir dir;
  ComponentRegistry registry;
  AssetLoader assets;
  HeadlessAudioDevice device;
  SoundPlayer player;
  std::uint64_t frame = 0;
  std::vector<int> started, failed;
  std::vector<UserData> startedData;
  std::vector<std::string> failures;
  CapturingLogSink log;
};

}  // namespace

TEST_F(SoundPlayerTest, PlayLoadsOnALaterFrameAndRecordsTheVoice) {
  // After the name come the flag against replacing sounds of equal priority, the mute flag, the
  // group's volume and the number of agents, which is how many sounds can play at once.
  ASSERT_TRUE(player.AddSoundGroup("UISound", false, false, 1.0f, 4));
  auto tag = std::make_shared<Tag>();
  PlaySoundParams params;
  params.volumeInSoundGroup = 0.8f;
  params.pitch = 1.25f;
  params.spatialBlend = 0.5f;
  params.time = 0.1f;
  const int id = player.PlaySound(kClick, "UISound", 10, params, nullptr, tag);
  ASSERT_GT(id, 0);
  EXPECT_TRUE(player.IsLoadingSound(id));
  // Until the next frame the request exists in the player alone and the device knows of no voice.
  EXPECT_TRUE(device.Records().empty());
  Frame();
  EXPECT_FALSE(player.IsLoadingSound(id));
  EXPECT_TRUE(player.IsPlayingSound(id));
  EXPECT_EQ(started, std::vector<int>{id});
  EXPECT_EQ(startedData.at(0), tag);
  const auto& voice = Voice(kClick);
  EXPECT_EQ(voice.groupName, "UISound");
  // The group's volume is 1.0, so the sound's own 0.8 reaches the device unchanged.
  EXPECT_FLOAT_EQ(voice.volume, 0.8f);
  EXPECT_FLOAT_EQ(voice.pitch, 1.25f);
  EXPECT_FLOAT_EQ(voice.spatialBlend, 0.5f);
  EXPECT_FLOAT_EQ(voice.startSeconds, 0.1f);
  EXPECT_FALSE(voice.loop);
  // Serial ids are new for every play.
  EXPECT_GT(player.PlaySound(kClick, "UISound", 10), id);
}

TEST_F(SoundPlayerTest, UnknownGroupOrEmptyNameIsRefusedWithAWarning) {
  ASSERT_TRUE(player.AddSoundGroup("Sound", false, false, 1.0f, 1));
  // 0 stands for a refused play. Accepted ones get ids above 0.
  EXPECT_EQ(player.PlaySound(kClick, "Nope", 0), 0);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "sound group 'Nope' does not exist"));
  EXPECT_EQ(player.PlaySound("", "Sound", 0), 0);
  Frame();
  EXPECT_TRUE(device.Records().empty());
  // Bad group definitions are refused.
  EXPECT_FALSE(player.AddSoundGroup("Sound", false, false, 1.0f, 1));
  EXPECT_FALSE(player.AddSoundGroup("", false, false, 1.0f, 1));
  // A group without agents could never play anything, so it is refused along with empty and
  // repeated names.
  EXPECT_FALSE(player.AddSoundGroup("Empty", false, false, 1.0f, 0));
  EXPECT_EQ(player.SoundGroupNames(), std::vector<std::string>{"Sound"});
}

TEST_F(SoundPlayerTest, GroupMuteAndVolumeReachTheDevice) {
  ASSERT_TRUE(player.AddSoundGroup("Music", false, false, 0.5f, 1));
  ASSERT_TRUE(player.AddSoundGroup("Sound", false, true, 1.0f, 1));
  PlaySoundParams loop;
  loop.loop = true;
  loop.volumeInSoundGroup = 0.6f;
  player.PlaySound(kMusic, "Music", 64, loop);
  player.PlaySound(kClick, "Sound", 0, loop);
  Frame();
  // The device gets the product of both volumes: 0.5 for the group times 0.6 for the sound.
  EXPECT_FLOAT_EQ(Voice(kMusic).volume, 0.3f);
  EXPECT_FLOAT_EQ(Voice(kClick).volume, 0.0f) << "a muted group starts its sounds silent";

  SoundGroup* music = player.GetSoundGroup("Music");
  ASSERT_NE(music, nullptr);
  music->SetMute(true);
  EXPECT_TRUE(music->Mute());
  // Changes to a group reach voices that are already playing at once, with no frame in between.
  EXPECT_FLOAT_EQ(Voice(kMusic).volume, 0.0f);
  music->SetMute(false);
  // Muting does not overwrite the group's volume, so 0.5 times 0.6 comes back.
  EXPECT_FLOAT_EQ(Voice(kMusic).volume, 0.3f);
  music->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(Voice(kMusic).volume, 0.6f);
  music->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f) << "volumes are held within 0..1";
  player.GetSoundGroup("Sound")->SetMute(false);
  EXPECT_FLOAT_EQ(Voice(kClick).volume, 0.6f);
  EXPECT_EQ(player.GetSoundGroup("Missing"), nullptr);
}

TEST_F(SoundPlayerTest, PriorityDecidesWhetherABusyAgentIsReplaced) {
  struct Case {
    int playing;
    int incoming;
    bool avoidSame;
    bool replaced;
  };
  // With a single agent, a higher priority takes over and a lower one is refused. Equal priorities
  // take over unless the group avoids that, so 1 against 1 gives both answers depending on the
  // flag.
  const std::vector<Case> cases = {
      {0, 1, false, true}, {0, 1, true, true},  {1, 0, false, false},
      {1, 1, false, true}, {1, 1, true, false},
  };
  int groupIndex = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.playing << " vs " << c.incoming << " avoid " << c.avoidSame);
    // A group name can be added once, so each case gets its own.
    const std::string group = "G" + std::to_string(groupIndex++);
    ASSERT_TRUE(player.AddSoundGroup(group, c.avoidSame, false, 1.0f, 1));
    PlaySoundParams loop;
    loop.loop = true;
    const int first = player.PlaySound(kMusic, group, c.playing, loop);
    // The first sound must be playing before the second is requested; otherwise both would arrive
    // in the same frame.
    Frame();
    const int second = player.PlaySound(kClick, group, c.incoming);
    Frame();
    EXPECT_EQ(player.IsPlayingSound(first), !c.replaced);
    EXPECT_EQ(player.IsPlayingSound(second), c.replaced);
    // Ids are new for each play, so `failed` can keep growing across the cases without mixing them
    // up.
    const bool refused = std::find(failed.begin(), failed.end(), second) != failed.end();
    EXPECT_EQ(refused, !c.replaced);
    // Stops the loop this case left playing, so the next case starts with no sound running.
    player.StopAllLoadedSounds();
    Frame();
  }
  // A refused sound is logged as a warning in addition to the failure callback.
  EXPECT_TRUE(
      log.ContainsFragment(LogLevel::Warning, "Play sound failure, asset name '" + kClick + "'"));
}

TEST_F(SoundPlayerTest, ReplacementTakesTheLowestPriorityAgent) {
  ASSERT_TRUE(player.AddSoundGroup("Sound", false, false, 1.0f, 3));
  PlaySoundParams loop;
  loop.loop = true;
  const int five = player.PlaySound(kMusic, "Sound", 5, loop);
  const int two = player.PlaySound(kMusic, "Sound", 2, loop);
  const int seven = player.PlaySound(kMusic, "Sound", 7, loop);
  Frame();
  // Priority 6 beats both 5 and 2 while all three agents are busy. The lowest, 2, has to give way,
  // not the first one that could be beaten.
  const int newcomer = player.PlaySound(kClick, "Sound", 6);
  Frame();
  EXPECT_TRUE(player.IsPlayingSound(five));
  EXPECT_FALSE(player.IsPlayingSound(two));
  EXPECT_TRUE(player.IsPlayingSound(seven));
  EXPECT_TRUE(player.IsPlayingSound(newcomer));
  // Three voices share this asset. Index 1 is the second one started, the sound with priority 2.
  EXPECT_FALSE(device.IsPlaying(device.OfAsset(kMusic).at(1)->voice))
      << "the replaced voice is stopped";
}

TEST_F(SoundPlayerTest, FinishedSoundFreesItsAgentWhileALoopKeepsPlaying) {
  // The group avoids replacing equal priorities. That matters at the end, where a third sound of
  // priority 5 can start only on a free agent.
  ASSERT_TRUE(player.AddSoundGroup("Sound", true, false, 1.0f, 2));
  PlaySoundParams loop;
  loop.loop = true;
  const int looping = player.PlaySound(kWin, "Sound", 5, loop);
  const int once = player.PlaySound(kClick, "Sound", 5);
  Frame();
  // Runs 0.85 s, just past the 0.75 s of the beep, so the single play ends while the loop goes on.
  Run(sound_test::kBeepSeconds + 0.1f);
  EXPECT_TRUE(player.IsPlayingSound(looping));
  EXPECT_FALSE(player.IsPlayingSound(once));
  EXPECT_EQ(player.GetSoundGroup("Sound")->PlayingCount(), 1);
  // The freed agent takes a new sound of the same priority without replacing anything.
  const int next = player.PlaySound(kClick, "Sound", 5);
  Frame();
  EXPECT_TRUE(player.IsPlayingSound(next));
  EXPECT_TRUE(player.IsPlayingSound(looping));
}

TEST_F(SoundPlayerTest, FadeInAndFadeOutFollowRealTime) {
  ASSERT_TRUE(player.AddSoundGroup("Music", false, false, 0.5f, 2));
  PlaySoundParams music;
  music.loop = true;
  music.fadeInSeconds = 1.0f;
  const int id = player.PlaySound(kMusic, "Music", 64, music);
  Frame();
  // The frame that starts the voice passes no time, so the fade begins at exactly 0.
  EXPECT_FLOAT_EQ(Voice(kMusic).startVolume, 0.0f);
  Run(0.5f);
  // Halfway through the 1 s fade, half of the group's volume of 0.5 is 0.25.
  EXPECT_NEAR(Voice(kMusic).volume, 0.25f, 1e-4f);
  Run(0.6f);
  // 1.1 s have passed in all. The fade ends at the full volume and does not climb beyond it.
  EXPECT_NEAR(Voice(kMusic).volume, 0.5f, 1e-6f);

  ASSERT_TRUE(player.StopSound(id, 1.0f));
  Run(0.25f);
  // The fade out starts from 0.5, and a quarter of its 1 s has gone: 0.5 times 0.75 is 0.375.
  EXPECT_NEAR(Voice(kMusic).volume, 0.375f, 1e-4f);
  EXPECT_TRUE(player.IsPlayingSound(id)) << "a fading sound still holds its agent";
  Run(0.8f);
  EXPECT_FALSE(player.IsPlayingSound(id));
  EXPECT_FALSE(Voice(kMusic).Playing());
  // The sound ended when its fade did, so there is nothing left to stop and the call says so.
  EXPECT_FALSE(player.StopSound(id));
}

TEST_F(SoundPlayerTest, StopAllCancelsLoadingSoundsAndStopsPlayingOnes) {
  ASSERT_TRUE(player.AddSoundGroup("Music", false, false, 1.0f, 1));
  ASSERT_TRUE(player.AddSoundGroup("Sound", false, false, 1.0f, 2));
  PlaySoundParams loop;
  loop.loop = true;
  const int music = player.PlaySound(kMusic, "Music", 64, loop);
  const int sound = player.PlaySound(kWin, "Sound", 0, loop);
  Frame();
  const int loadingA = player.PlaySound(kClick, "Sound", 0);
  const int loadingB = player.PlaySound(kClick, "Sound", 0);
  EXPECT_TRUE(player.IsLoadingSound(loadingA));
  // The two stops cover different sounds: this one drops requests whose clips have not arrived,
  // and the next fades out the voices already playing.
  player.StopAllLoadingSounds();
  player.StopAllLoadedSounds(0.5f);
  EXPECT_FALSE(player.IsLoadingSound(loadingA));
  EXPECT_FALSE(player.IsLoadingSound(loadingB));
  // 0.6 s outlasts the 0.5 s fade, and its frames also give the cancelled clips time to arrive,
  // which must start nothing.
  Run(0.6f);
  EXPECT_FALSE(player.IsPlayingSound(music));
  EXPECT_FALSE(player.IsPlayingSound(sound));
  EXPECT_TRUE(device.OfAsset(kClick).empty()) << "cancelled loads never play";
  EXPECT_TRUE(device.Playing().empty());
  EXPECT_TRUE(failed.empty()) << "a cancelled load is not a failure";

  // Stopping one loading sound by id works the same way.
  const int single = player.PlaySound(kClick, "Sound", 0);
  // Stopping a sound that is still loading counts as success, just as for one that is playing.
  EXPECT_TRUE(player.StopSound(single));
  Frame();
  EXPECT_TRUE(device.OfAsset(kClick).empty());
}

TEST_F(SoundPlayerTest, LoadFailureReportsTheAssetAndTheReason) {
  ASSERT_TRUE(player.AddSoundGroup("Sound", false, false, 1.0f, 1));
  test_support::WriteFile(dir.Path() / "Assets/GameMain/Sounds/Notes.txt", "text, not sound");
  const int missing = player.PlaySound("Assets/GameMain/Sounds/Missing.ogg", "Sound", 0);
  const int text = player.PlaySound("Assets/GameMain/Sounds/Notes.txt", "Sound", 0);
  // A path outside the assets still gets an id, and its failure comes with the next frame. The
  // immediate 0 is for problems with the group or an empty name.
  const int outside = player.PlaySound("../secret.ogg", "Sound", 0);
  Frame();
  // Failures arrive in the order of the requests, so index 1 in `failures` below belongs to the
  // text file.
  EXPECT_EQ(failed, (std::vector<int>{missing, text, outside}));
  EXPECT_TRUE(
      log.ContainsFragment(LogLevel::Warning, "asset name 'Assets/GameMain/Sounds/Missing.ogg'"));
  EXPECT_NE(failures.at(1).find("not a sound clip"), std::string::npos);
  EXPECT_TRUE(device.Records().empty());
}

TEST_F(SoundPlayerTest, BoundSoundFollowsItsObjectAndStopsWhenItGoes) {
  ASSERT_TRUE(player.AddSoundGroup("Sound", false, false, 1.0f, 2));
  World world;
  GameObject& seat = world.CreateRoot("Seat");
  seat.GetTransform().SetPosition({1, 0, 2});
  PlaySoundParams loop;
  loop.loop = true;
  loop.spatialBlend = 1.0f;
  const int id = player.PlaySound(kWin, "Sound", 0, loop, &seat);
  Frame();
  EXPECT_EQ(Voice(kWin).position, Vec3(1, 0, 2));
  seat.GetTransform().SetPosition({3, 0, 4});
  // The player copies the object's place to the voice when it updates, so the move shows after
  // this frame.
  Frame(0.1f);
  EXPECT_EQ(Voice(kWin).position, Vec3(3, 0, 4));
  world.Destroy(seat);
  world.FlushDestroyed();
  // The object is gone after the flush, and the player notices at its next update and stops the
  // loop, which would otherwise never end.
  Frame(0.1f);
  EXPECT_FALSE(player.IsPlayingSound(id));
  EXPECT_FALSE(Voice(kWin).Playing());

  // A sound whose object is gone before its clip arrives does not start.
  GameObject& shortLived = world.CreateRoot("Short");
  // The object exists when the play is requested, so an id is given. The check that counts comes
  // when the clip arrives.
  const int late = player.PlaySound(kClick, "Sound", 0, {}, &shortLived);
  world.Destroy(shortLived);
  world.FlushDestroyed();
  Frame();
  // The list holds the late sound alone: stopping a playing voice because its object went is not a
  // failure.
  EXPECT_EQ(failed, std::vector<int>{late});
}

TEST_F(SoundPlayerTest, PauseHoldsVoicesAndFadesUntilResumed) {
  ASSERT_TRUE(player.AddSoundGroup("Music", false, false, 1.0f, 1));
  ASSERT_TRUE(player.AddSoundGroup("Sound", false, false, 1.0f, 1));
  PlaySoundParams music;
  music.loop = true;
  music.fadeInSeconds = 1.0f;
  player.PlaySound(kMusic, "Music", 64, music);
  Frame();
  Run(0.5f);
  player.PauseAll();
  const int click = player.PlaySound(kClick, "Sound", 0);
  Frame();
  // Five seconds would finish both the 1 s fade and the 0.75 s click. Neither may move while
  // paused, so the music stays at 0.5 and the click keeps its agent.
  Run(5.0f);
  EXPECT_TRUE(Voice(kMusic).paused);
  EXPECT_TRUE(Voice(kClick).paused) << "a sound that arrives while paused starts paused";
  EXPECT_NEAR(Voice(kMusic).volume, 0.5f, 1e-4f);
  EXPECT_TRUE(player.IsPlayingSound(click));
  player.ResumeAll();
  Run(0.5f);
  EXPECT_FALSE(Voice(kMusic).paused);
  // The fade goes on from where it stood: 0.5 s before the pause and 0.5 s after it complete the
  // second.
  EXPECT_NEAR(Voice(kMusic).volume, 1.0f, 1e-4f);
  Run(0.5f);
  // The click has now had 1 s of unpaused time, more than its 0.75 s, so it has ended.
  EXPECT_FALSE(player.IsPlayingSound(click));
}

TEST(SoundPlayerLifetime, LoadsFinishingAfterThePlayerIsGoneAreDropped) {
  test_support::TempDir dir;
  sound_test::CopyBeep(dir.Path() / kClick);
  AssetLoader assets(dir.Path());
  HeadlessAudioDevice device;
  {
    SoundPlayer player(assets, device);
    ASSERT_TRUE(player.AddSoundGroup("UISound", false, false, 1.0f, 1));
    EXPECT_GT(player.PlaySound(kClick, "UISound", 0), 0);
  }
  // The player is gone while its request is still open. Completing it must not touch the destroyed
  // player, and the device stays without a voice.
  assets.Update(1);
  EXPECT_TRUE(device.Records().empty());
}

// The browser fetches the music after the menu is up: its play waits for the file while
// other sounds start as usual, and a file that never comes fails as a missing one does.
TEST_F(SoundPlayerTest, ASoundWhoseFileIsStillArrivingStartsOnceItArrives) {
  ASSERT_TRUE(player.AddSoundGroup("Music", false, false, 1.0f, 2));
  ASSERT_TRUE(player.AddSoundGroup("UISound", false, false, 1.0f, 1));
  const std::string late = "Assets/GameMain/Music/Late.ogg";
  const std::string never = "Assets/GameMain/Music/Never.ogg";
  bool arriving = true;
  // The predicate holds `arriving` by reference, so clearing the flag later changes its answer
  // without setting it again.
  assets.SetStillArriving(
      [&](const std::string& name) { return arriving && (name == late || name == never); });
  const int music = player.PlaySound(late, "Music", 0);
  const int lost = player.PlaySound(never, "Music", 0);
  const int click = player.PlaySound(kClick, "UISound", 0);
  // Ten frames pass. The click starts as usual, while the two awaited files count as neither
  // loaded nor failed.
  Run(0.5f);
  EXPECT_TRUE(player.IsPlayingSound(click));
  EXPECT_TRUE(player.IsLoadingSound(music));
  EXPECT_TRUE(player.IsLoadingSound(lost));
  EXPECT_TRUE(failed.empty());

  sound_test::CopyBeep(dir.Path() / late);
  // Cleared after the copy, so at the next frame one file is in place and starts, and the other is
  // truly missing and fails.
  arriving = false;
  Frame();
  EXPECT_TRUE(player.IsPlayingSound(music));
  EXPECT_EQ(failed, std::vector<int>{lost});
  // One voice shows that the frames spent waiting did not queue the play again.
  EXPECT_EQ(device.OfAsset(late).size(), 1u);
}
