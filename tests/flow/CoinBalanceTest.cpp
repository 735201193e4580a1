/*
 * Tests coin arithmetic against a fake settings store. Add stops at the limits of int, while a
 * reward is first banked under a key of its own and later moved into the coins by CollectReward,
 * once. A negative banked amount counts as damaged and is dropped, not paid out.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeSettings.h"
#include "game/progress/CoinBalance.h"
#include "game/progress/Constant.h"

namespace game {
namespace {

namespace Key = Constant::Setting;
using flow_test::FakeSettings;

TEST(CoinBalance, AddingHoldsTheBalanceWithinTheRangeOfInt) {
  struct Case {
    int balance, num, expected;
  };
  // INT_MAX - 10 + 46 would pass the upper limit by 36 and stops at INT_MAX; INT_MIN + 1 - 5 would
  // fall 4 below the lower one and stops at INT_MIN. The floor is INT_MIN, not zero.
  for (const Case& c :
       {Case{100, 46, 146}, Case{INT_MAX - 10, 46, INT_MAX}, Case{INT_MAX, 1, INT_MAX},
        Case{300, -300, 0}, Case{INT_MIN + 1, -5, INT_MIN}}) {
    FakeSettings settings;
    settings.SetInt(Key::Coin, c.balance);
    CoinBalance::Add(settings, c.num);
    EXPECT_EQ(settings.GetInt(Key::Coin, 0), c.expected) << c.balance << " + " << c.num;
  }
}

TEST(CoinBalance, ABankedRewardIsCollectedOnceIntoTheCoins) {
  FakeSettings settings;
  settings.SetInt(Key::Coin, 10);
  CoinBalance::BankReward(settings, 112);
  EXPECT_EQ(settings.GetInt(Key::PendingReward, 0), 112);
  EXPECT_EQ(settings.GetInt(Key::Coin, 0), 10);
  EXPECT_EQ(CoinBalance::CollectReward(settings), 112);
  EXPECT_EQ(settings.GetInt(Key::Coin, 0), 122);
  // The key is removed, so the second collection finds nothing and returns 0.
  EXPECT_FALSE(settings.HasSetting(Key::PendingReward));
  EXPECT_EQ(CoinBalance::CollectReward(settings), 0);
  EXPECT_EQ(settings.GetInt(Key::Coin, 0), 122);
  EXPECT_EQ(settings.saves, 0) << "the frame's one save writes both keys";
}

TEST(CoinBalance, ADamagedBankedRewardNeverTakesCoins) {
  FakeSettings settings;
  settings.SetInt(Key::Coin, 50);
  settings.SetInt(Key::PendingReward, -40);
  EXPECT_EQ(CoinBalance::CollectReward(settings), 0);
  EXPECT_EQ(settings.GetInt(Key::Coin, 0), 50);
  EXPECT_FALSE(settings.HasSetting(Key::PendingReward));

  // A damaged leftover is not carried into the next reward either; a real one adds up.
  settings.SetInt(Key::PendingReward, -40);
  CoinBalance::BankReward(settings, 46);
  // Had the -40 been added in, the result would be 6.
  EXPECT_EQ(settings.GetInt(Key::PendingReward, 0), 46);
  CoinBalance::BankReward(settings, INT_MAX);
  // 46 is already banked, so adding INT_MAX would overflow; banking stops at the limit too.
  EXPECT_EQ(settings.GetInt(Key::PendingReward, 0), INT_MAX);
}

}  // namespace
}  // namespace game
