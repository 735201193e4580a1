#pragma once

#include "platform/framework/settings/Settings.h"

namespace game::CoinBalance {

/// a + b held within the range of int: a balance at the largest int stays there.
int SaturatingAdd(int a, int b);

/// Adds num (negative to spend) to the stored coins ("Setting.Coin"), saturating.
void Add(platform::Settings& settings, int num);

/// Keeps a won level's reward as the player's ("Setting.PendingReward") until it is
/// collected. Written in the same frame as the level advance, so that one save holds both.
void BankReward(platform::Settings& settings, int amount);

/// Moves the banked reward into the coins and clears it; both keys change together, in
/// one save. Returns the coins moved. A negative banked value (a damaged file) is dropped
/// with a warning rather than taken from the balance.
int CollectReward(platform::Settings& settings);

}  // namespace game::CoinBalance
