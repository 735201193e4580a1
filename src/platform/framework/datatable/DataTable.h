#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/datatable/DataRow.h"

namespace platform {

/// A loaded table: its rows in file order and an index by Id. Read-only once loaded;
/// owned by the DataTableStore.
class DataTableBase {
 public:
  DataTableBase(std::string name, std::string rowTypeName, std::string nameInType)
      : m_Name(std::move(name)),
        m_RowTypeName(std::move(rowTypeName)),
        m_NameInType(std::move(nameInType)) {}
  virtual ~DataTableBase() = default;
  DataTableBase(const DataTableBase&) = delete;
  DataTableBase& operator=(const DataTableBase&) = delete;

  const std::string& Name() const { return m_Name; }
  const std::string& RowTypeName() const { return m_RowTypeName; }
  /// Empty for the one table of a row type.
  const std::string& NameInType() const { return m_NameInType; }
  std::size_t Count() const { return m_Rows.size(); }
  bool HasDataRow(int id) const { return m_ById.count(id) != 0; }

  /// Adds a parsed row; false (and the row dropped) when its Id is taken. For loading.
  bool AddDataRow(std::unique_ptr<DataRowBase> row);

 protected:
  const DataRowBase* FindRow(int id) const {
    const auto it = m_ById.find(id);
    return it == m_ById.end() ? nullptr : it->second;
  }
  const std::vector<std::unique_ptr<DataRowBase>>& Rows() const { return m_Rows; }

 private:
  std::string m_Name;
  std::string m_RowTypeName;
  std::string m_NameInType;
  std::vector<std::unique_ptr<DataRowBase>> m_Rows;
  std::unordered_map<int, const DataRowBase*> m_ById;
};

/// The table of row class T. Every row in it was made as a T by the store.
template <typename T>
class DataTable final : public DataTableBase {
 public:
  using DataTableBase::DataTableBase;

  /// The row with that Id, or nullptr; valid while the table stays loaded.
  const T* GetDataRow(int id) const { return static_cast<const T*>(FindRow(id)); }
  /// Every row, in the order of the file.
  std::vector<const T*> GetAllDataRows() const {
    std::vector<const T*> rows;
    rows.reserve(Rows().size());
    for (const auto& row : Rows()) rows.push_back(static_cast<const T*>(row.get()));
    return rows;
  }
};

inline bool DataTableBase::AddDataRow(std::unique_ptr<DataRowBase> row) {
  const int id = row->Id();
  if (!m_ById.emplace(id, row.get()).second) return false;
  m_Rows.push_back(std::move(row));
  return true;
}

}  // namespace platform
