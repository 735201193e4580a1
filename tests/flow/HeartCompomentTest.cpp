/*
 * Checks how hearts are spent and how they come back with time. The count and the time of the next
 * heart live in the settings as a number and a text, and HeartCompoment works on them with a clock
 * that moves only when a test moves it. DrawHeart spends and, from a full count, starts the wait;
 * CheckHeartIsCanAdd is the step that adds what has fallen due. The last tests cover the text form
 * of the stored time and the keys of the sound groups.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeSettings.h"
#include "game/progress/Constant.h"
#include "game/progress/DateTimeText.h"
#include "game/progress/HeartCompoment.h"

namespace game {
namespace {

using flow_test::FakeSettings;

using namespace std::chrono_literals;
using platform::MakeLocalDateTime;

// Members are built in the order they are declared, so the settings and the clock must stay above
// the hearts that use them. The cap is 5. The clock starts at 14:07:09, so one full period of 1800
// s ends at 14:37:09, the time many tests expect.
struct HeartFixture : ::testing::Test {
  FakeSettings settings;
  platform::ManualWallClock clock{MakeLocalDateTime(2024, 3, 5, 14, 7, 9)};
  HeartCompoment hearts{settings, clock, 5};

  void StoreHearts(int count) { settings.SetInt(Constant::Setting::Heart, count); }
  void StoreNextHeartTime(platform::LocalDateTime time) {
    settings.SetString(Constant::Setting::NextHeartTime, FormatLocalDateTime(time));
  }
  std::string StoredNextHeartTime() const {
    // The fallback text tells a missing key from a stored empty string.
    return settings.GetString(Constant::Setting::NextHeartTime, "<none>");
  }
};

TEST_F(HeartFixture, AFirstRunHasFiveHeartsAndTheCountdownReadsMax) {
  EXPECT_EQ(hearts.OneHeartRecoverTime, 1800);
  EXPECT_EQ(hearts.GetHeartNum(), 5);
  EXPECT_EQ(hearts.GetNextHeartTimeStr(), "Max");
  hearts.CheckHeartIsCanAdd();
  // Reading and stepping at a full count write nothing, so the full count of a first run comes
  // from the cap and not from the store.
  EXPECT_FALSE(settings.HasSetting(Constant::Setting::Heart));
  EXPECT_FALSE(settings.HasSetting(Constant::Setting::NextHeartTime));
}

TEST_F(HeartFixture, DrawingAtTheCapStartsTheClockAndDrawingBelowItKeepsIt) {
  EXPECT_TRUE(hearts.DrawHeart(1));
  EXPECT_EQ(hearts.GetHeartNum(), 4);
  EXPECT_EQ(StoredNextHeartTime(), "2024/03/05 14:37:09");

  clock.Advance(10min);
  EXPECT_TRUE(hearts.DrawHeart(1));
  EXPECT_EQ(hearts.GetHeartNum(), 3);
  // The second draw starts from 4, below the cap, so the wait already running goes on. Ten of its
  // thirty minutes have passed, which leaves 20:00; a restart here would make the player wait
  // longer for each heart spent.
  EXPECT_EQ(StoredNextHeartTime(), "2024/03/05 14:37:09");
  EXPECT_EQ(hearts.GetNextHeartTimeStr(), "20:00");
  EXPECT_EQ(settings.saves, 0);  // saving is left to the store's owner
}

TEST_F(HeartFixture, NothingIsSpentThatIsNotThere) {
  struct Case {
    int stored;
    int draw;
  };
  // The cases ask for more than there is, or for zero or less. A draw of -1 must be refused, as
  // subtracting it would add a heart.
  for (const Case c : {Case{0, 1}, Case{-2, 1}, Case{2, 3}, Case{3, 0}, Case{3, -1}}) {
    StoreHearts(c.stored);
    settings.RemoveSetting(Constant::Setting::NextHeartTime);
    EXPECT_FALSE(hearts.DrawHeart(c.draw)) << c.stored << " draw " << c.draw;
    // A refused draw leaves even a damaged count such as -2 as it was stored.
    EXPECT_EQ(settings.GetInt(Constant::Setting::Heart, 0), c.stored);
    EXPECT_FALSE(settings.HasSetting(Constant::Setting::NextHeartTime));
  }
}

TEST_F(HeartFixture, OneStepAddsEveryHeartThatFellDueAndRestartsThePeriodNow) {
  struct Case {
    int stored;
    std::chrono::seconds overdue;
    int expected;
  };
  // The hearts due are one plus the whole periods that have passed since the due time. At 65
  // minutes overdue that is 1 + 2 = 3, so a count of 1 becomes 4; at 29:59 it is still one, and at
  // 30:00 it is two.
  const Case cases[] = {
      {3, 65min, 5},                    // 2 + 1 due, clamped from 6
      {1, 65min, 4},       {1, 0s, 2},  // exactly due: one heart
      {1, 10min, 2},                    // the 10 minutes beyond are not carried over
      {1, 29min + 59s, 2}, {1, 30min, 3}, {0, 24h * 365 * 30, 5},
  };
  for (const Case& c : cases) {
    StoreHearts(c.stored);
    StoreNextHeartTime(clock.Now() - c.overdue);
    hearts.CheckHeartIsCanAdd();
    EXPECT_EQ(hearts.GetHeartNum(), c.expected) << c.stored << " overdue " << c.overdue.count();
    // The new period is counted from the present moment in all these cases, even when the count
    // has reached the cap.
    EXPECT_EQ(StoredNextHeartTime(), "2024/03/05 14:37:09") << c.overdue.count();
  }
}

TEST_F(HeartFixture, AHeartNotYetDueChangesNothing) {
  StoreHearts(2);
  // One second early nothing may change; the second step then falls exactly on the due time, which
  // already counts as due.
  StoreNextHeartTime(clock.Now() + 1s);
  hearts.CheckHeartIsCanAdd();
  EXPECT_EQ(hearts.GetHeartNum(), 2);
  EXPECT_EQ(StoredNextHeartTime(), "2024/03/05 14:07:10");
  clock.Advance(1s);
  hearts.CheckHeartIsCanAdd();
  EXPECT_EQ(hearts.GetHeartNum(), 3);
}

TEST_F(HeartFixture, AMissingOrUnreadableNextHeartTimeRefillsOnTheNextStep) {
  // The reader takes only the exact stored form. The texts break it by separator, missing zero
  // padding, days that don't exist (2023 has no 29 February), hour 24, minute 60, outer spaces,
  // year zero and a stray letter.
  const char* texts[] = {"",
                         "not a date",
                         "2024-03-05 14:07:09",
                         "2024/3/5 14:07:09",
                         "2024/02/30 10:00:00",
                         "2023/02/29 10:00:00",
                         "2024/03/05 24:00:00",
                         "2024/03/05 14:60:00",
                         " 2024/03/05 14:07:09",
                         "2024/03/05 14:07:09 ",
                         "0000/01/01 00:00:00",
                         "2024/03/05 14:07:0x"};
  for (const char* text : texts) {
    StoreHearts(1);
    settings.SetString(Constant::Setting::NextHeartTime, text);
    // A text that can't be read counts as the first day of year 1. That lies so far back that the
    // next step finds more than enough hearts due and fills up to the cap.
    EXPECT_EQ(hearts.GetNextHeartTime(), MakeLocalDateTime(1, 1, 1)) << text;
    hearts.CheckHeartIsCanAdd();
    EXPECT_EQ(hearts.GetHeartNum(), 5) << text;
  }
  StoreHearts(2);
  settings.RemoveSetting(Constant::Setting::NextHeartTime);
  hearts.CheckHeartIsCanAdd();
  EXPECT_EQ(hearts.GetHeartNum(), 5);
  EXPECT_EQ(StoredNextHeartTime(), "2024/03/05 14:37:09");
}

TEST_F(HeartFixture, AddingKeepsTheCountWithinZeroAndTheCap) {
  struct Case {
    int stored;
    int add;
    int expected;
  };
  // The extreme amounts would overflow a plain sum: 3 + INT_MAX has to end at 5 and -3 + INT_MIN
  // at 0. Adding 0 to a stored 9 still brings it down to 5.
  const Case cases[] = {{5, 1, 5},       {0, 5, 5},        {3, 1, 4}, {2, -5, 0},
                        {3, INT_MAX, 5}, {-3, INT_MIN, 0}, {9, 0, 5}};
  for (const Case& c : cases) {
    StoreHearts(c.stored);
    hearts.AddHeart(c.add);
    EXPECT_EQ(hearts.GetHeartNum(), c.expected) << c.stored << " + " << c.add;
  }
  // Adding hearts leaves the wait alone; only draws and steps set the next time.
  EXPECT_FALSE(settings.HasSetting(Constant::Setting::NextHeartTime));
}

TEST_F(HeartFixture, AStoredCountOutsideZeroAndTheCapReadsWithinThem) {
  struct Case {
    int stored;
    int read;
  };
  for (const Case c : {Case{9, 5}, Case{INT_MAX, 5}, Case{-1, 0}, Case{INT_MIN, 0}}) {
    StoreHearts(c.stored);
    EXPECT_EQ(hearts.GetHeartNum(), c.read) << c.stored;
    // No next time is stored here, so below the cap the heart counts as long overdue and the
    // countdown shows zeros.
    EXPECT_EQ(hearts.GetNextHeartTimeStr(), c.read == 5 ? "Max" : "00:00") << c.stored;
  }
  // Spending from a count above the cap spends from the cap and starts the clock.
  StoreHearts(INT_MAX);
  EXPECT_TRUE(hearts.DrawHeart(1));
  // The raw value is read because GetHeartNum clamps: a count of INT_MAX - 1 would also read as 5
  // and hide the mistake.
  EXPECT_EQ(settings.GetInt(Constant::Setting::Heart, 0), 4);
  EXPECT_EQ(StoredNextHeartTime(), "2024/03/05 14:37:09");
}

TEST_F(HeartFixture, TheCountdownShowsMinutesAndSecondsLeft) {
  struct Case {
    std::chrono::milliseconds remaining;
    const char* text;
  };
  // Part seconds are cut off, so 89.5 s shows as 01:29. The hour appears only from 60 minutes on,
  // and a time already past shows as zeros.
  const Case cases[] = {
      {90s, "01:30"},
      {89500ms, "01:29"},
      {30min, "30:00"},
      {59min + 59s, "59:59"},
      {65min, "1:05:00"},  // a period longer than an hour, or a clock set
                           // back
      {0s, "00:00"},
      {-40s, "00:00"},  // due, until the next step adds it
  };
  StoreHearts(4);
  for (const Case& c : cases) {
    StoreNextHeartTime(MakeLocalDateTime(2024, 3, 5, 14, 30, 0));
    // The clock is moved and the stored time stays fixed, because the stored text holds whole
    // seconds and would lose the half second of the 89500 ms case.
    clock.Set(MakeLocalDateTime(2024, 3, 5, 14, 30, 0) - c.remaining);
    EXPECT_EQ(hearts.GetNextHeartTimeStr(), c.text) << c.remaining.count();
  }
}

TEST_F(HeartFixture, AnUnusablePeriodCountsAsOneSecond) {
  hearts.OneHeartRecoverTime = 0;
  EXPECT_TRUE(hearts.DrawHeart(1));
  EXPECT_EQ(StoredNextHeartTime(), "2024/03/05 14:07:10");
  // With a period of one second the heart is due at 14:07:10. At 14:07:12 it is two periods
  // overdue, so 1 + 2 = 3 hearts are due, and 4 + 3 is clamped to 5.
  clock.Advance(3s);
  hearts.CheckHeartIsCanAdd();
  EXPECT_EQ(hearts.GetHeartNum(), 5);
}

TEST(HeartTimeText, WritesAndReadsBackTheStoredForm) {
  // The times cover the first and last years that fit four digits, a leap day and a moment before
  // 1970, whose count from the epoch is negative.
  const platform::LocalDateTime times[] = {
      MakeLocalDateTime(2024, 3, 5, 14, 7, 9), MakeLocalDateTime(1, 1, 1),
      MakeLocalDateTime(2024, 2, 29, 23, 59, 59), MakeLocalDateTime(1969, 12, 31, 0, 0, 1),
      MakeLocalDateTime(9999, 12, 31, 23, 59, 59)};
  for (const auto time : times) {
    const std::string text = FormatLocalDateTime(time);
    EXPECT_EQ(ParseLocalDateTime(text), time) << text;
  }
  EXPECT_EQ(FormatLocalDateTime(MakeLocalDateTime(2024, 3, 5, 14, 7, 9)), "2024/03/05 14:07:09");
  EXPECT_EQ(FormatLocalDateTime(MakeLocalDateTime(1, 1, 1)), "0001/01/01 00:00:00");
  // The fraction is dropped and not rounded up to the next second.
  EXPECT_EQ(FormatLocalDateTime(MakeLocalDateTime(2024, 3, 5, 14, 7, 9) + 999ms),
            "2024/03/05 14:07:09");
}

TEST(HeartTimeSpan, SplitsSecondsIntoMinutesAndSeconds) {
  EXPECT_EQ(HeartCompoment::SecondToTimeSpan(90), 1min + 30s);
  EXPECT_EQ(HeartCompoment::SecondToTimeSpan(1800), 30min);
  EXPECT_EQ(HeartCompoment::SecondToTimeSpan(0), 0s);
}

TEST(Constant, SoundGroupKeysFillTheGroupNameIntoTheFormat) {
  EXPECT_EQ(Constant::Setting::SoundGroupMutedKey("Music"), Constant::Setting::MusicMuted);
  EXPECT_EQ(Constant::Setting::SoundGroupMutedKey("Sound"), Constant::Setting::SoundMuted);
  EXPECT_EQ(Constant::Setting::SoundGroupMutedKey("UISound"), Constant::Setting::UISoundMuted);
  EXPECT_EQ(Constant::Setting::SoundGroupVolumeKey("Music"), Constant::Setting::MusicVolume);
  EXPECT_EQ(Constant::Setting::SoundGroupVolumeKey("Sound"), Constant::Setting::SoundVolume);
  // The written-out text pins the exact form of the key; settings already stored under it would be
  // lost if it changed.
  EXPECT_EQ(Constant::Setting::SoundGroupVolumeKey("UISound"), "Setting.UISoundVolume");
}

}  // namespace
}  // namespace game
