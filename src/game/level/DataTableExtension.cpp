/*
 * Registers the row classes with the data-table store and turns a table or config name into a load
 * request. A table name is cut at its underscores: the first part, put behind the row class
 * prefix, picks the row class, and an optional second part goes along as the name within that
 * type. RegisterRowTypes has to run before LoadDataTable, because a row class the store does not
 * know ends the request with a warning.
 */
#include "game/level/DataTableExtension.h"

#include "game/data/AssetUtility.h"
#include "game/data/DRSeatPanel.h"
#include "game/data/DataTableRows.h"
#include "platform/core/Log.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/datatable/DataRowParsing.h"
#include "platform/framework/datatable/DataTableStore.h"

namespace game {

const std::vector<char>& DataTableExtension::ColumnSplit() {
  static const std::vector<char> separators{'\t'};
  return separators;
}

std::vector<std::string> DataTableExtension::SplitDataRow(const std::string& dataRowText) {
  return platform::SplitDataRow(dataRowText);
}

// LoadDataTable finds a class by this text alone, so each string must equal the prefix plus the
// first part of the table's name: "Sound" looks up "DRSound".
void DataTableExtension::RegisterRowTypes(platform::DataTableStore& dataTable) {
  dataTable.RegisterRowType<DREntity>("DREntity");
  dataTable.RegisterRowType<DRMusic>("DRMusic");
  dataTable.RegisterRowType<DRScene>("DRScene");
  dataTable.RegisterRowType<DRSound>("DRSound");
  dataTable.RegisterRowType<DRUIForm>("DRUIForm");
  dataTable.RegisterRowType<DRUISound>("DRUISound");
  dataTable.RegisterRowType<DRUISprite>("DRUISprite");
  dataTable.RegisterRowType<DRSeatPanel>("DRSeatPanel");
  dataTable.RegisterRowType<DRUIItem>("DRUIItem");
}

void DataTableExtension::LoadDataTable(platform::DataTableStore& dataTable,
                                       const std::string& dataTableName,
                                       const platform::UserData& userData) {
  if (dataTableName.empty()) {
    platform::Log::Warning("Data table name is invalid.");
    return;
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t underscore = dataTableName.find('_', start);
    // Without a further underscore the length is npos minus start, which substr cuts to the rest
    // of the string. "A_B" gives "A" and "B", and "A_" gives "A" and an empty part.
    parts.push_back(dataTableName.substr(start, underscore - start));
    if (underscore == std::string::npos) break;
    start = underscore + 1;
  }
  if (parts.size() > 2) {
    platform::Log::Warning("Data table name is invalid.");
    return;
  }
  const std::string rowClassName = DataRowClassPrefixName + parts[0];
  if (!dataTable.HasRowType(rowClassName)) {
    platform::Log::Warning("Can not get data row type with class name '{0}'.", rowClassName);
    return;
  }
  // Only the row class comes from the first part; the store and the asset path still get the full
  // name.
  const std::string nameInType = parts.size() > 1 ? parts[1] : std::string();
  dataTable.LoadDataTable(rowClassName, dataTableName, nameInType,
                          AssetUtility::GetDataTableAsset(dataTableName), userData);
}

void ConfigExtension::LoadConfig(platform::ConfigStore& config, const std::string& configName,
                                 const platform::UserData& userData) {
  if (configName.empty()) {
    platform::Log::Warning("Config name is invalid.");
    return;
  }
  config.LoadConfig(configName, AssetUtility::GetConfigAsset(configName), userData);
}

}  // namespace game
