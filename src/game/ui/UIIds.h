#pragma once

#include <array>

namespace game {

/// Forms by their row in the UI form table. Ids that share a form logic differ in look.
enum class UIFormId {
  Undefined = 0,
  MainForm = 1,
  SetupForm = 2,
  NormalGameForm = 3,
  DiffGameForm = 4,
  HellGameForm = 5,
  WinForm = 6,
  TimeOutForm = 7,
  NormalFailForm = 8,
  DiffFailForm = 9,
  HellFailForm = 10,
  NormalQuitForm = 11,
  DiffQuitForm = 12,
  HellQuitForm = 13,
  PauseForm = 14,
  HeartForm = 15,
  DiffTipsForm = 16,
  HellTipsForm = 17,
};

/// The name of a form id ("MainForm"), or "Undefined".
const char* ToName(UIFormId id);

/// Sprites by their row in the UI sprite table. The menu also uses rows 9 to 15 by number.
enum class UISpriteId {
  Undefined = 0,
  SoundClose = 1,
  SoundOpen = 2,
  HapticsClose = 3,
  HapticsOpen = 4,
  BtnClose = 5,
  BtnOpen = 6,
  SoundIron = 7,
  HapticsIron = 8,
  SoundIronMuted = 16,
};

/// UI sounds by their row in the UI sound table.
enum class UISoundId {
  Undefined = 0,
  ButtonClick = 1,
  LevelWin = 2,
  ClockTick = 3,
  TimeOut = 4,
  LevelFail = 5,
  CoinsCounted = 6,
  HeartGained = 7,
  NotEnoughCoins = 8,
};

/// Every UI sound the game plays.
inline constexpr std::array kUISoundIds{UISoundId::ButtonClick, UISoundId::LevelWin,
                                        UISoundId::ClockTick,   UISoundId::TimeOut,
                                        UISoundId::LevelFail,   UISoundId::CoinsCounted,
                                        UISoundId::HeartGained, UISoundId::NotEnoughCoins};

/// Sounds of the level (group "Sound") by their row in the sound table. A pick-up and a
/// drop play one of their variants at random.
enum class SoundId {
  Undefined = 0,
  SeatPick1 = 1,
  SeatPick2 = 2,
  SeatDrop1 = 3,
  SeatDrop2 = 4,
  SeatDrop3 = 5,
  PassengerSeated = 6,
  DropRefused = 7,
  BoosterFreeze = 8,
  BoosterJump = 9,
  BoosterExtra = 10,
};

/// Every level sound the game plays.
inline constexpr std::array kSoundIds{
    SoundId::SeatPick1,   SoundId::SeatPick2,       SoundId::SeatDrop1,   SoundId::SeatDrop2,
    SoundId::SeatDrop3,   SoundId::PassengerSeated, SoundId::DropRefused, SoundId::BoosterFreeze,
    SoundId::BoosterJump, SoundId::BoosterExtra};

}  // namespace game
