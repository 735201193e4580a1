#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {
class ConfigStore;
class DataTableStore;
}  // namespace platform

namespace game {

/// Starts the loading of one shipped data table by its name: "Entity" is read with the
/// row class DREntity from "Assets/GameMain/DataTables/Entity.txt".
class DataTableExtension {
 public:
  /// The column separators of a data line: the tab alone.
  static const std::vector<char>& ColumnSplit();
  static constexpr const char* DataRowClassPrefixName = "DR";

  static void LoadDataTable(platform::DataTableStore& dataTable, const std::string& dataTableName,
                            const platform::UserData& userData);
  /// The columns of a data line, empty ones kept.
  static std::vector<std::string> SplitDataRow(const std::string& dataRowText);
  /// Registers the nine row classes with the store under their class names.
  static void RegisterRowTypes(platform::DataTableStore& dataTable);
};

/// Starts the loading of a shipped config by name.
class ConfigExtension {
 public:
  static void LoadConfig(platform::ConfigStore& config, const std::string& configName,
                         const platform::UserData& userData);
};

}  // namespace game
