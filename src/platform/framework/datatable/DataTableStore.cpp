/*
 * Loads data tables asynchronously and keeps them by row class and name within that class.
 * LoadDataTable needs the row class to be registered beforehand, checks the key and starts the
 * asset request; the success callback builds a separate table, has ParseDataTableText fill it and
 * stores it only when every row was accepted. Failures go through Fail, which falls back to the
 * log when no callback is set.
 */
#include "platform/framework/datatable/DataTableStore.h"

#include <chrono>

#include "platform/core/Log.h"

namespace platform {

void DataTableStore::Fail(const std::string& tableName, const std::string& assetPath,
                          const std::string& message, const UserData& userData) const {
  if (m_OnFailure) {
    m_OnFailure(tableName, assetPath, message, userData);
  } else {
    Log::Error("Can not load data table '{}' from '{}' with error message '{}'.", tableName,
               assetPath, message);
  }
}

const DataTableBase* DataTableStore::Find(std::type_index type, std::string_view nameInType) const {
  // m_Tables has no comparator that takes a string_view, so a full key with its own string is
  // built for the lookup.
  const auto it = m_Tables.find(TableKey(type, std::string(nameInType)));
  return it == m_Tables.end() ? nullptr : it->second.get();
}

void DataTableStore::LoadDataTable(const std::string& rowTypeName, const std::string& tableName,
                                   const std::string& nameInType, const std::string& assetPath,
                                   UserData userData) {
  const auto rowType = m_RowTypes.find(rowTypeName);
  if (rowType == m_RowTypes.end()) {
    Fail(tableName, assetPath,
         fmt::format("DataTable: '{}' has no row class '{}'", tableName, rowTypeName), userData);
    return;
  }
  // Row classes are never unregistered, so the entry outlives the load.
  const RowType* type = &rowType->second;
  // The key leaves tableName out, as that serves only as a label in messages and callbacks. Two
  // tables of one row class need different nameInType values.
  TableKey key(type->type, nameInType);
  if (m_Tables.count(key)) {
    Fail(tableName, assetPath, fmt::format("DataTable: '{}' is loaded already", tableName),
         userData);
    return;
  }

  const auto started = std::chrono::steady_clock::now();
  std::weak_ptr<DataTableStore*> self = m_Self;
  LoadAssetCallbacks callbacks;
  callbacks.success = [self, type, key, tableName, nameInType, assetPath, started](
                          const std::string&, const std::shared_ptr<const AssetObject>& asset,
                          float, const UserData& data) {
    // This check also protects type, which points into the store's m_RowTypes and is gone together
    // with the store.
    const auto alive = self.lock();
    if (!alive) return;
    DataTableStore& store = **alive;
    // Checked again because a table enters m_Tables only on completion. Two loads of the same key
    // can both pass the first check; the one that finishes first is kept and the other fails here.
    if (store.m_Tables.count(key)) {
      store.Fail(tableName, assetPath, fmt::format("DataTable: '{}' is loaded already", tableName),
                 data);
      return;
    }
    std::string text;
    if (!AssetText(asset.get(), text)) {
      store.Fail(tableName, assetPath,
                 fmt::format("DataTable: '{}': '{}' is not a text asset", tableName, assetPath),
                 data);
      return;
    }
    // The table stays local while it is filled, so a bad row discards it with all rows read so far
    // and Find never sees a partial table.
    std::unique_ptr<DataTableBase> table = type->makeTable(tableName, nameInType);
    std::string error;
    if (!ParseDataTableText(text, *table, type->makeRow, error)) {
      store.Fail(tableName, assetPath, error, data);
      return;
    }
    store.m_Tables.emplace(key, std::move(table));
    const float duration =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    if (store.m_OnSuccess) store.m_OnSuccess(tableName, assetPath, duration, data);
  };
  callbacks.failure = [self, tableName, assetPath](const std::string&, LoadResourceStatus status,
                                                   const std::string& message,
                                                   const UserData& data) {
    const auto alive = self.lock();
    if (!alive) return;
    (*alive)->Fail(tableName, assetPath,
                   fmt::format("DataTable: '{}' can not be read ({}): {}", tableName,
                               ToString(status), message),
                   data);
  };
  // userData is moved to the loader, and the callbacks use what it hands back as data. The early
  // failures above still had it to pass on directly.
  m_Loader.LoadAsset(assetPath, std::move(callbacks), std::move(userData));
}

}  // namespace platform
