#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/datatable/DataTable.h"

namespace platform {

/// Makes an empty row of the table's row class, ready for ParseDataRow.
using DataRowFactory = std::function<std::unique_ptr<DataRowBase>()>;

/// Reads every data line of text (see ForEachDataLine) into the table, one row per line.
/// On a bad cell or a repeated Id, stops and returns false with error set to
///   "DataTable: 'NAME' line L column C: MESSAGE"
/// where L is the 1-based line of the file and C the 0-based column (column 1 is the Id,
/// as in the files' headers). The table is then partly filled and must be dropped.
bool ParseDataTableText(std::string_view text, DataTableBase& table, const DataRowFactory& makeRow,
                        std::string& error);

}  // namespace platform
