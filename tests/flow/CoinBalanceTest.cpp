/*
 * Checks that changes to the stored coin count stop at zero and at CoinBalance::MaxCoins instead
 * of overflowing or going negative. A reward takes two steps: BankReward puts it under its own
 * key, PendingReward, and CollectReward later moves it into Coin and removes that key. The tests
 * write raw values under both keys to imitate a damaged file. They then read the keys back
 * directly, so that clamping on the way out can't hide a bad stored value.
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

TEST(CoinBalance, EveryChangeHoldsTheBalanceWithinZeroAndTheMaximum) {
  constexpr int kMax = CoinBalance::MaxCoins;
  enum class Op { Add, Spend, Reward };
  struct Case {
    int stored;
    Op op;
    int num;
    int expected;
  };
  // The stored value is clamped before the change is applied, and the result is clamped again.
  // With -500 stored, adding 46 gives 0 + 46 = 46; adding first would give -454 and end at 0.
  const Case cases[] = {
      {100, Op::Add, 46, 146},
      {kMax - 10, Op::Add, 46, kMax},
      {kMax, Op::Add, 1, kMax},
      {kMax - 135, Op::Reward, 135, kMax},
      {kMax - 1, Op::Reward, 135, kMax},
      {kMax, Op::Reward, INT_MAX, kMax},
      {kMax, Op::Spend, 300, kMax - 300},
      {300, Op::Spend, 300, 0},
      {100, Op::Spend, 700, 0},
      {5, Op::Spend, INT_MIN, kMax},  // a price that would overflow when negated
      {5, Op::Add, INT_MIN, 0},
      // A damaged file: above the maximum counts as the maximum, negative as none.
      {INT_MAX, Op::Add, 46, kMax},
      {INT_MAX, Op::Spend, 900, kMax - 900},
      {kMax + 1, Op::Reward, 46, kMax},
      {-500, Op::Add, 46, 46},
      {INT_MIN, Op::Spend, 1, 0},
      {-1, Op::Reward, 112, 112},
  };
  for (const Case& c : cases) {
    FakeSettings settings;
    settings.SetInt(Key::Coin, c.stored);
    switch (c.op) {
      case Op::Add:
        CoinBalance::Add(settings, c.num);
        break;
      case Op::Spend:
        CoinBalance::Spend(settings, c.num);
        break;
      case Op::Reward:
        // Banking alone leaves Coin as it was, so the reward has to be collected before the shared
        // check below.
        CoinBalance::BankReward(settings, c.num);
        CoinBalance::CollectReward(settings);
        break;
    }
    EXPECT_EQ(settings.GetInt(Key::Coin, 0), c.expected)
        << c.stored << " op " << static_cast<int>(c.op) << " " << c.num;
  }
}

TEST(CoinBalance, AStoredBalanceOutsideTheRangeReadsWithinItAndIsRepaired) {
  struct Case {
    int stored;
    int read;
  };
  for (const Case c : {Case{0, 0}, Case{CoinBalance::MaxCoins, CoinBalance::MaxCoins},
                       Case{CoinBalance::MaxCoins + 1, CoinBalance::MaxCoins},
                       Case{INT_MAX, CoinBalance::MaxCoins}, Case{-1, 0}, Case{INT_MIN, 0}}) {
    FakeSettings settings;
    settings.SetInt(Key::Coin, c.stored);
    EXPECT_EQ(CoinBalance::Read(settings), c.read) << c.stored;
    EXPECT_EQ(settings.GetInt(Key::Coin, 0), c.stored) << "reading changes nothing";
    // Repair writes the clamped value back and returns true only if that changed something:
    // MaxCoins + 1 becomes MaxCoins with true, while a stored 0 stays with false.
    EXPECT_EQ(CoinBalance::Repair(settings), c.read != c.stored) << c.stored;
    EXPECT_EQ(settings.GetInt(Key::Coin, 0), c.read) << c.stored;
  }
  FakeSettings empty;
  EXPECT_EQ(CoinBalance::Read(empty), 0);
  EXPECT_FALSE(CoinBalance::Repair(empty));
  // A missing balance reads as 0 but is not damage, so Repair must not create the key.
  EXPECT_FALSE(empty.HasSetting(Key::Coin));
}

TEST(CoinBalance, ABankedRewardIsCollectedOnceIntoTheCoins) {
  FakeSettings settings;
  settings.SetInt(Key::Coin, 10);
  CoinBalance::BankReward(settings, 112);
  EXPECT_EQ(settings.GetInt(Key::PendingReward, 0), 112);
  EXPECT_EQ(settings.GetInt(Key::Coin, 0), 10);
  EXPECT_EQ(CoinBalance::CollectReward(settings), 112);
  EXPECT_EQ(settings.GetInt(Key::Coin, 0), 122);
  EXPECT_FALSE(settings.HasSetting(Key::PendingReward));
  // The first collection removed the key, so a repeated call finds nothing to pay.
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
  // The negative reward is removed although it paid nothing, so later collections don't meet it
  // again.
  EXPECT_FALSE(settings.HasSetting(Key::PendingReward));

  // A damaged leftover is not carried into the next reward either; a real one adds up.
  settings.SetInt(Key::PendingReward, -40);
  CoinBalance::BankReward(settings, 46);
  EXPECT_EQ(settings.GetInt(Key::PendingReward, 0), 46);
  // 46 + INT_MAX does not fit in an int, so the sum has to stop at the maximum without being
  // formed first.
  CoinBalance::BankReward(settings, INT_MAX);
  EXPECT_EQ(settings.GetInt(Key::PendingReward, 0), CoinBalance::MaxCoins);
}

}  // namespace
}  // namespace game
