#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// A cell of a data-table line that does not parse. The table store turns it into the
/// load failure "DataTable: 'NAME' line L column C: MESSAGE".
class DataRowError : public std::runtime_error {
 public:
  DataRowError(int column, const std::string& message)
      : std::runtime_error(message), m_Column(column) {}
  /// 0-based column index of the bad cell (or of the missing one).
  int Column() const { return m_Column; }

 private:
  int m_Column;
};

/// One row of a data table, parsed from one text line. Row classes derive from it and
/// must be default-constructible.
class DataRowBase {
 public:
  virtual ~DataRowBase() = default;
  /// The key by which the table finds the row.
  virtual int Id() const = 0;
  /// Reads the row from one data line; throws DataRowError naming the column on a cell
  /// that is missing or does not parse.
  virtual void ParseDataRow(std::string_view dataRowText) = 0;
};

}  // namespace platform
