#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/core/Object.h"
#include "platform/framework/datatable/DataTable.h"
#include "platform/framework/datatable/DataTableParser.h"
#include "platform/framework/resource/AssetLoader.h"

namespace platform {

/// Holds the game's data tables, loaded from text assets.
///
/// Table text: one row per line; empty lines and lines whose first character is '#'
/// are skipped; CRLF line ends are accepted. A line is split at every tab (empty columns
/// count): column 0 is empty, column 1 the integer Id (unique within the table), column 2
/// a free remark, the row class's fields from column 3 on. Errors name the 1-based line
/// and the 0-based column: "DataTable: 'Sound' line 4 column 7: 'abc' is not a number".
class DataTableStore {
 public:
  using SuccessCallback =
      std::function<void(const std::string& tableName, const std::string& assetPath,
                         float durationSeconds, const UserData& userData)>;
  using FailureCallback =
      std::function<void(const std::string& tableName, const std::string& assetPath,
                         const std::string& errorMessage, const UserData& userData)>;

  /// The loader must outlive the store.
  explicit DataTableStore(AssetLoader& loader) : m_Loader(loader) {}
  DataTableStore(const DataTableStore&) = delete;
  DataTableStore& operator=(const DataTableStore&) = delete;

  /// Makes row class T loadable under its class name ("DREntity"). False when the name
  /// or the class is registered already.
  template <typename T>
  bool RegisterRowType(std::string rowTypeName);
  bool HasRowType(std::string_view rowTypeName) const { return m_RowTypes.count(rowTypeName) != 0; }

  void SetLoadSuccessCallback(SuccessCallback callback) { m_OnSuccess = std::move(callback); }
  void SetLoadFailureCallback(FailureCallback callback) { m_OnFailure = std::move(callback); }

  /// Starts loading the table of a registered row class from a text asset. It completes
  /// in a later frame's loader update through the success or failure callback (with the
  /// user data). An unknown row class, or a table of that class and name that is loaded
  /// already, fails at once through the failure callback. The whole load fails on one
  /// bad row; nothing of it is kept then.
  void LoadDataTable(const std::string& rowTypeName, const std::string& tableName,
                     const std::string& nameInType, const std::string& assetPath,
                     UserData userData = {});

  /// The loaded table of row class T (and that name within the class), or nullptr.
  template <typename T>
  const DataTable<T>* GetDataTable(std::string_view nameInType = {}) const;
  template <typename T>
  bool HasDataTable(std::string_view nameInType = {}) const {
    return GetDataTable<T>(nameInType) != nullptr;
  }
  std::size_t Count() const { return m_Tables.size(); }
  /// Drops a loaded table; its rows' pointers become invalid. False when none was loaded.
  template <typename T>
  bool DestroyDataTable(std::string_view nameInType = {});

 private:
  struct RowType {
    std::type_index type;
    DataRowFactory makeRow;
    std::function<std::unique_ptr<DataTableBase>(const std::string& tableName,
                                                 const std::string& nameInType)>
        makeTable;
  };
  using TableKey = std::pair<std::type_index, std::string>;

  void Fail(const std::string& tableName, const std::string& assetPath, const std::string& message,
            const UserData& userData) const;
  const DataTableBase* Find(std::type_index type, std::string_view nameInType) const;

  AssetLoader& m_Loader;
  std::map<std::string, RowType, std::less<>> m_RowTypes;
  std::map<TableKey, std::unique_ptr<DataTableBase>> m_Tables;
  SuccessCallback m_OnSuccess;
  FailureCallback m_OnFailure;
  // Lets load callbacks that outlive the store see that it is gone.
  std::shared_ptr<DataTableStore*> m_Self = std::make_shared<DataTableStore*>(this);
};

template <typename T>
bool DataTableStore::RegisterRowType(std::string rowTypeName) {
  static_assert(std::is_base_of_v<DataRowBase, T>, "row classes derive from platform::DataRowBase");
  static_assert(std::is_default_constructible_v<T>, "row classes must be default-constructible");
  const std::type_index type(typeid(T));
  if (rowTypeName.empty() || m_RowTypes.count(rowTypeName)) return false;
  for (const auto& [name, known] : m_RowTypes)
    if (known.type == type) return false;
  RowType entry{type, [] { return std::make_unique<T>(); },
                [rowTypeName](const std::string& tableName, const std::string& nameInType) {
                  return std::make_unique<DataTable<T>>(tableName, rowTypeName, nameInType);
                }};
  m_RowTypes.emplace(std::move(rowTypeName), std::move(entry));
  return true;
}

template <typename T>
const DataTable<T>* DataTableStore::GetDataTable(std::string_view nameInType) const {
  return static_cast<const DataTable<T>*>(Find(std::type_index(typeid(T)), nameInType));
}

template <typename T>
bool DataTableStore::DestroyDataTable(std::string_view nameInType) {
  return m_Tables.erase(TableKey(std::type_index(typeid(T)), std::string(nameInType))) != 0;
}

}  // namespace platform
