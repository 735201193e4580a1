/*
 * Turns a level number into a design from the loaded catalogue and requests the two root entities
 * that stand for it. Time, difficulty and building resolve the number through the same fallback,
 * so they agree on which level is played. A build goes from the design to its SeatPanel row, then
 * into one record for the bus and one for the queues. The returned request carries either their
 * ids and expected counts, or the problem that stopped the build before the first show.
 */
#include "game/level/LevelComponent.h"

#include <fmt/format.h>

#include "game/board/QueuePass.h"
#include "game/data/DRSeatPanel.h"
#include "game/data/EntityTypeId.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/EntityExtension.h"
#include "platform/core/Log.h"
#include "platform/framework/datatable/DataTableStore.h"

namespace game {

// Level numbers start at 1 and list indexes at 0: with 50 levels, 50 reads index 49, while 0 and
// 51 give null.
const LevelDesign* LevelComponent::FindLevel(int levelNum) const {
  if (levelNum < 1 || levelNum > LevelCount()) return nullptr;
  return &m_LevelData.levelDesignList[static_cast<std::size_t>(levelNum - 1)];
}

int LevelComponent::LevelNumToBuild(int levelNum) const {
  if (FindLevel(levelNum) || LevelCount() == 0) return levelNum;
  return 1;
}

// Each call with a number outside a filled catalogue logs the warning again, so time, difficulty
// and build lookups each add one.
const LevelDesign* LevelComponent::LevelToBuild(int levelNum) const {
  if (const LevelDesign* design = FindLevel(levelNum)) return design;
  if (LevelCount() == 0) {
    platform::Log::Error("Level: the level catalogue is empty; level {0} can not be built.",
                         levelNum);
    return nullptr;
  }
  const int built = LevelNumToBuild(levelNum);
  platform::Log::Warning("Level: there is no level {0}; level {1} is played instead.", levelNum,
                         built);
  return FindLevel(built);
}

int LevelComponent::GetLevelTime(int levelNum) const {
  const LevelDesign* design = LevelToBuild(levelNum);
  return design ? design->totalTime : 0;
}

int LevelComponent::GetLevelDifficulty(int levelNum) const {
  const LevelDesign* design = LevelToBuild(levelNum);
  return design ? design->levelDifficulty : 0;
}

const CustomerConfig* LevelComponent::GetCustomerConfigByIdAndType(int id, int type) const {
  return FindCustomerConfig(m_CustomerConfigs, id, type);
}

std::vector<std::string> LevelComponent::CatalogueProblems(
    const SeatPanelRowLookup& seatPanelRows) const {
  // Read problems already name their file, so they go back without the prefix. They also end the
  // check, because the records are empty then.
  if (!m_ReadProblems.empty()) return m_ReadProblems;
  const std::string file = fmt::format("Level catalogue '{0}': ", m_LevelDataAsset);
  if (m_LevelData.levelDesignList.empty()) return {file + "levelDesignList holds no levels"};
  std::vector<std::string> problems =
      ValidateLevelCatalogue(m_LevelData, m_CustomerConfigs, seatPanelRows);
  for (std::string& problem : problems) problem.insert(0, file);
  return problems;
}

LevelBuildRequest LevelComponent::CreateLevel(int levelNum, const platform::UserData& userData) {
  LevelBuildRequest request;
  // Keeps the number asked for, even when level 1 is built in its place.
  request.levelNum = levelNum;
  const LevelDesign* design = LevelToBuild(levelNum);
  if (!design) {
    request.problem = "the level data is missing";
    return request;
  }
  const EntityTypeId layout = SeatPanelTypeId(design->seatPanelNumber);
  const auto* table = GameEntry::DataTable().GetDataTable<DRSeatPanel>();
  // The layout's type id does double duty: it is the row id in the SeatPanel table and the type
  // the panel is shown with.
  const DRSeatPanel* row = table ? table->GetDataRow(static_cast<int>(layout)) : nullptr;
  if (!row) {
    platform::Log::Error("Level: level {0} uses bus layout {1}, which has no SeatPanel row.",
                         levelNum, design->seatPanelNumber);
    request.problem = "the bus layout is missing";
    return request;
  }

  // Null when the user data is empty or of another type; both records carry the pointer on as it
  // is.
  auto* procedure = dynamic_cast<ProcedureGame*>(userData.get());
  // The record points at the design's own lists, so the catalogue must stay unchanged while the
  // bus is shown.
  auto panel = std::make_shared<SeatPanelData>(
      EntityExtension::GenerateSerialId(), layout, design->seatData, design->obstacleList,
      row->RowNum(), row->ColNum(), row->StartPos1X(), row->StartPos1Y(), row->InitXPos(),
      row->InitXScale(), row->AddedXPos(), row->AddedXScale(), procedure);
  panel->SetPosition(kSeatPanelPosition);
  // The panel fits the camera to its bus when shown (BusCamera).
  panel->SetView(row->CameraSize(), !design->customerSiralistesi2.empty());
  EntityExtension::ShowSeatPanel(GameEntry::Entity(), panel);
  request.seatPanelId = panel->Id();
  // Counted from the design, not from entities already loaded, so it is the target that the
  // settled build is measured against.
  request.seatCount = design->seatData.size();

  auto queues = std::make_shared<CustomerCtrlData>(
      EntityExtension::GenerateSerialId(), EntityTypeId::CustomerCtrl, design->customerSiralistesi,
      design->customerSiralistesi2, procedure);
  EntityExtension::ShowCustomerCtrl(GameEntry::Entity(), queues);
  request.customerCtrlId = queues->Id();
  request.customerCount = design->customerSiralistesi.size() + design->customerSiralistesi2.size();
  return request;
}

}  // namespace game
