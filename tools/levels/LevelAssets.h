#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DRSeatPanel.h"
#include "game/records/LevelRecords.h"
#include "levels/SolverLevelFromDesign.h"

namespace game::levels {

/// Everything the tool reads from a game's asset root: the level catalogue, the passenger
/// looks, the bus layouts, and per layout where its seat areas and queue slots stand.
struct LevelAssets {
  LevelData levels;
  CustomerConfigs looks;
  std::map<int, DRSeatPanel> layouts;   // by SeatPanel row Id (layout number + 1)
  std::map<int, BusGeometry> geometry;  // by layout number, for the layouts the levels use
  std::optional<int> slots1;            // queue slots of the controller template, when it reads
  std::optional<int> slots2;
  std::vector<std::string> problems;  // files that could not be read, and why
  std::vector<std::string> notes;     // fallbacks taken (a template missing, say)

  const DRSeatPanel* Layout(int seatPanelNumber) const;
  const BusGeometry* Geometry(int seatPanelNumber) const;
};

/// Reads the assets under root (the folder that holds Assets/GameMain). `levelFile`, when
/// given, replaces the shipped catalogue. Never throws: problems are collected.
LevelAssets LoadLevelAssets(const std::filesystem::path& root,
                            const std::optional<std::filesystem::path>& levelFile = std::nullopt);

/// The same without the level catalogue: looks, layouts, templates.
LevelAssets LoadBusAssets(const std::filesystem::path& root);

/// Reads a whole file; none when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace game::levels
