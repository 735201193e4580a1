#pragma once

#include <string>
#include <vector>

namespace game {

// The editor-authored level assets, as records. Field names are the authored ones
// (the JSON files carry them); the assets own every list and nothing changes them at
// run time.

/// One waiting passenger.
struct CustomerF {
  int customerSiralistesi = 0;  ///< colour number; colour 0 may also take static seats
  int id = 0;                   ///< look variant; with the colour it selects the material
  bool operator==(const CustomerF&) const = default;
};

/// One seat standing in the bus when a level starts.
struct SeatConfig {
  int seatNumber = 0;  ///< cell X + Y * Col; a double seat also covers the cell left of it
  bool staticSeat = false;
  bool doubleSeat = false;
  int colorNumber = 0;
  bool operator==(const SeatConfig&) const = default;
};

/// Carried into the seat panel record; nothing reads its entries.
struct ObstacleList {
  int seatAreaNumber = 0;
  int obstackleNumber = 0;
  bool operator==(const ObstacleList&) const = default;
};

/// The ranges the catalogue reader holds a level to; a value outside makes the catalogue
/// unreadable, so nothing downstream adds to or multiplies an absurd number.
namespace LevelLimits {
/// Bus layouts 0 … 999: the layout's table row and entity type are seatPanelNumber + 1.
inline constexpr int MaxSeatPanelNumber = 999;
/// Up to 99:59, the most the HUD's two-digit minutes show.
inline constexpr int MaxTotalTime = 99 * 60 + 59;
}  // namespace LevelLimits

/// One level. Level n is levelDesignList[n - 1].
struct LevelDesign {
  int moveCount = 0;        ///< kept with the record; nothing reads it
  int seatPanelNumber = 0;  ///< bus layout 0 … 999; its SeatPanel row and entity type are + 1
  bool secondDoor = false;  ///< kept with the record; nothing reads it
  std::vector<CustomerF> customerSiralistesi;   ///< first queue, front passenger first
  std::vector<CustomerF> customerSiralistesi2;  ///< second queue; may be empty
  std::vector<SeatConfig> seatData;
  std::vector<ObstacleList> obstacleList;
  int totalTime = 0;        ///< time limit in seconds, 0 … LevelLimits::MaxTotalTime
  int levelDifficulty = 0;  ///< 0 normal, 1 hard, 2 super hard
  bool operator==(const LevelDesign&) const = default;
};

/// The level catalogue asset.
struct LevelData {
  std::vector<LevelDesign> levelDesignList;
  bool operator==(const LevelData&) const = default;
};

/// One passenger look: the material worn by passengers of a colour and variant.
struct CustomerConfig {
  int CustomerSiralistesi = 0;  ///< colour number
  int Id = 0;                   ///< look variant
  std::string Material;         ///< material asset name (AssetUtility::GetMaterialAsset)
  bool operator==(const CustomerConfig&) const = default;
};

/// The passenger look asset.
struct CustomerConfigs {
  std::vector<CustomerConfig> customerConfigs;
  bool operator==(const CustomerConfigs&) const = default;
};

/// The first look of that variant and colour, or null. The game dresses passengers by it
/// and the catalogue checks ask it, so a level that passes the checks dresses everyone.
inline const CustomerConfig* FindCustomerConfig(const CustomerConfigs& looks, int id, int colour) {
  for (const CustomerConfig& look : looks.customerConfigs)
    if (look.Id == id && look.CustomerSiralistesi == colour) return &look;
  return nullptr;
}

/// An authored timer record; no component holds one and nothing reads it.
struct TimerData {
  int level = 0;
  int orjinalLevelID = 0;
  int _time = 0;
  bool operator==(const TimerData&) const = default;
};

struct TimerDatas {
  std::vector<TimerData> timerDataList;
  bool operator==(const TimerDatas&) const = default;
};

}  // namespace game
