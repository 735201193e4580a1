#pragma once

#include "platform/framework/settings/Settings.h"

namespace game::CoinBalance {

/// The most coins a player can hold; a banked reward is held within it too. Every change
/// saturates here (and at 0), so no sum of rewards wraps round to a negative balance.
inline constexpr int MaxCoins = 999'999'999;

/// value held within 0 … MaxCoins.
int Clamp(long long value);

/// The stored coins ("Setting.Coin", 0 when absent) as the game uses them: a value above
/// MaxCoins reads as MaxCoins and a negative one as 0. Every display and price test reads
/// this, never the key itself.
int Read(const platform::Settings& settings);

/// Stores a stored value outside 0 … MaxCoins back within it, with a warning; true when it
/// had to. Run where the menu opens, so the file holds what the player is shown.
bool Repair(platform::Settings& settings);

/// Adds num (negative to spend) to the coins, saturating within 0 … MaxCoins.
void Add(platform::Settings& settings, int num);

/// Takes price from the coins, saturating at 0; the callers test Read first.
void Spend(platform::Settings& settings, int price);

/// Keeps a won level's reward as the player's ("Setting.PendingReward") until it is
/// collected. Written in the same frame as the level advance, so that one save holds both.
void BankReward(platform::Settings& settings, int amount);

/// Moves the banked reward into the coins and clears it; both keys change together, in
/// one save. Returns the coins moved. A negative banked value (a damaged file) is dropped
/// with a warning rather than taken from the balance.
int CollectReward(platform::Settings& settings);

}  // namespace game::CoinBalance
