/*
 * Keeps the coin balance and the uncollected reward in the settings store, with no state of its
 * own. Changes to the balance read it clamped, compute in a wider type and clamp again before
 * storing. A reward waits under its own key until it is collected.
 */
#include "game/progress/CoinBalance.h"

#include <algorithm>

#include "game/progress/Constant.h"
#include "platform/core/Log.h"

namespace game::CoinBalance {

int Clamp(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, MaxCoins)); }

int Read(const platform::Settings& settings) {
  return Clamp(settings.GetInt(Constant::Setting::Coin, 0));
}

bool Repair(platform::Settings& settings) {
  const int stored = settings.GetInt(Constant::Setting::Coin, 0);
  const int held = Clamp(stored);
  if (held == stored) return false;
  platform::Log::Warning("Progress: the stored coins read {0}, outside 0 … {1}; {2} are kept.",
                         stored, MaxCoins, held);
  settings.SetInt(Constant::Setting::Coin, held);
  return true;
}

// The sum is widened before the clamp: 999,999,990 plus 20 gives 1,000,000,010 and is stored as
// 999,999,999. A negative num stops at 0.
void Add(platform::Settings& settings, int num) {
  settings.SetInt(Constant::Setting::Coin, Clamp(static_cast<long long>(Read(settings)) + num));
}

void Spend(platform::Settings& settings, int price) {
  settings.SetInt(Constant::Setting::Coin, Clamp(static_cast<long long>(Read(settings)) - price));
}

// Rewards add up while uncollected: 200 banked plus 50 leaves 250.
void BankReward(platform::Settings& settings, int amount) {
  const int banked = settings.GetInt(Constant::Setting::PendingReward, 0);
  // A leftover from a damaged file is not carried into the new reward.
  settings.SetInt(Constant::Setting::PendingReward,
                  Clamp(static_cast<long long>(banked > 0 ? banked : 0) + amount));
}

int CollectReward(platform::Settings& settings) {
  if (!settings.HasSetting(Constant::Setting::PendingReward)) return 0;
  const int banked = settings.GetInt(Constant::Setting::PendingReward, 0);
  // Removed before the value is judged, so a negative reward is cleared too and a second call
  // returns 0.
  settings.RemoveSetting(Constant::Setting::PendingReward);
  if (banked < 0) {
    platform::Log::Warning("Progress: the banked reward reads {0} coins; it is dropped.", banked);
    return 0;
  }
  const int before = Read(settings);
  Add(settings, banked);
  // The difference is what really fitted: 500 banked onto 999,999,900 returns 99.
  return Read(settings) - before;
}

}  // namespace game::CoinBalance
