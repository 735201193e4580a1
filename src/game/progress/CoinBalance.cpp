/*
 * Changes the stored coin balance and the won reward waiting beside it, clamping sums instead of
 * letting them wrap; nothing here saves the store.
 */
#include "game/progress/CoinBalance.h"

#include <cstdint>
#include <limits>

#include "game/progress/Constant.h"
#include "platform/core/Log.h"

namespace game::CoinBalance {

int SaturatingAdd(int a, int b) {
  // Summed in 64 bits because int overflow is undefined: 2147483647 + 1 gives 2147483648 here and
  // is then clamped back to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

void Add(platform::Settings& settings, int num) {
  settings.SetInt(Constant::Setting::Coin,
                  SaturatingAdd(settings.GetInt(Constant::Setting::Coin, 0), num));
}

void BankReward(platform::Settings& settings, int amount) {
  const int banked = settings.GetInt(Constant::Setting::PendingReward, 0);
  // A leftover from a damaged file is not carried into the new reward.
  settings.SetInt(Constant::Setting::PendingReward, SaturatingAdd(banked > 0 ? banked : 0, amount));
}

int CollectReward(platform::Settings& settings) {
  if (!settings.HasSetting(Constant::Setting::PendingReward)) return 0;
  const int banked = settings.GetInt(Constant::Setting::PendingReward, 0);
  // Removed before the value is judged, so a second call pays nothing and a negative value is
  // warned about once.
  settings.RemoveSetting(Constant::Setting::PendingReward);
  if (banked < 0) {
    platform::Log::Warning("Progress: the banked reward reads {0} coins; it is dropped.", banked);
    return 0;
  }
  Add(settings, banked);
  return banked;
}

}  // namespace game::CoinBalance
