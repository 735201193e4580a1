/*
 * Fills a table from its text, one data line at a time: the factory makes an empty row, the row
 * parses the line itself, and its Id is checked against the lines before it. The first problem
 * ends the walk with an error naming the table and the line, and rows added up to then stay in the
 * table.
 */
#include "platform/framework/datatable/DataTableParser.h"

#include <fmt/format.h>

#include <exception>
#include <unordered_map>

#include "platform/framework/datatable/TextLines.h"

namespace platform {

bool ParseDataTableText(std::string_view text, DataTableBase& table, const DataRowFactory& makeRow,
                        std::string& error) {
  std::unordered_map<int, int> lineOfId;
  return ForEachDataLine(text, [&](int lineNumber, std::string_view line) {
    if (const std::string problem = DataLineLimitProblem(line); !problem.empty()) {
      error = fmt::format("DataTable: '{}' line {}: {}", table.Name(), lineNumber, problem);
      return false;
    }
    std::unique_ptr<DataRowBase> row = makeRow();
    try {
      row->ParseDataRow(line);
    } catch (const DataRowError& rowError) {
      error = fmt::format("DataTable: '{}' line {} column {}: {}", table.Name(), lineNumber,
                          rowError.Column(), rowError.what());
      return false;
    } catch (const std::exception& other) {
      // A row class that failed without naming a column.
      error = fmt::format("DataTable: '{}' line {}: {}", table.Name(), lineNumber, other.what());
      return false;
    }
    const int id = row->Id();
    if (const auto [it, added] = lineOfId.emplace(id, lineNumber); !added) {
      error = fmt::format("DataTable: '{}' line {} column 1: the Id {} is already used on line {}",
                          table.Name(), lineNumber, id, it->second);
      return false;
    }
    table.AddDataRow(std::move(row));
    return true;
  });
}

}  // namespace platform
