#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/LevelCatalogueValidator.h"
#include "game/level/LevelBuildRequest.h"
#include "game/records/LevelRecords.h"
#include "platform/core/Object.h"

namespace game {

/// The level catalogue and the passenger looks, and the builder of a level: it sizes the
/// camera for the bus layout and shows the level's two root entities (the seat panel and
/// the passenger queues). The assets are read once and never change.
class LevelComponent {
 public:
  /// levelDataAsset names the catalogue's file in messages. readProblems are what reading
  /// the catalogue and the passenger looks found, each naming its file; with any of them
  /// the records are empty and the game must not go past loading.
  LevelComponent(LevelData levelData, CustomerConfigs customerConfigs, int testLevelNum,
                 std::string levelDataAsset = "LevelData",
                 std::vector<std::string> readProblems = {})
      : m_LevelData(std::move(levelData)),
        m_CustomerConfigs(std::move(customerConfigs)),
        m_TestLevelNum(testLevelNum),
        m_LevelDataAsset(std::move(levelDataAsset)),
        m_ReadProblems(std::move(readProblems)) {}

  /// Every reason the catalogue can not be played, each naming its file and its place:
  /// the read problems; else an empty catalogue, or each rule a level breaks against the
  /// bus layouts and the passenger looks (ValidateLevelCatalogue). Empty when every level
  /// can be built. The loading procedure asks once the SeatPanel table is in.
  std::vector<std::string> CatalogueProblems(const SeatPanelRowLookup& seatPanelRows) const;

  /// Builds level levelNum (1-based); userData is the running ProcedureGame, handed to
  /// both root entity records. Returns what was asked for, or why nothing could be.
  LevelBuildRequest CreateLevel(int levelNum, const platform::UserData& userData);
  /// totalTime of the level, in whole seconds.
  int GetLevelTime(int levelNum) const;
  /// 0 normal, 1 hard, 2 super hard.
  int GetLevelDifficulty(int levelNum) const;
  /// The first look with that variant and colour, or null.
  const CustomerConfig* GetCustomerConfigByIdAndType(int id, int type) const;
  /// The start level set for testing; 0 or less means none.
  int TestLevelNum() const { return m_TestLevelNum; }

  const LevelData& GetLevelData() const { return m_LevelData; }
  int LevelCount() const { return static_cast<int>(m_LevelData.levelDesignList.size()); }
  /// The design of a level, or null when the number is outside the catalogue.
  const LevelDesign* FindLevel(int levelNum) const;
  /// The level that is built for levelNum: itself when the catalogue has it, else level 1
  /// (a damaged settings file); levelNum unchanged when the catalogue is empty.
  int LevelNumToBuild(int levelNum) const;

 private:
  /// The design of LevelNumToBuild(levelNum), with a warning when that is not levelNum,
  /// instead of leaving the player in an empty bus.
  const LevelDesign* LevelToBuild(int levelNum) const;

  LevelData m_LevelData;
  CustomerConfigs m_CustomerConfigs;
  int m_TestLevelNum;
  std::string m_LevelDataAsset;
  std::vector<std::string> m_ReadProblems;
};

}  // namespace game
