#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/datatable/DataRow.h"

namespace platform {

/// Helpers for row classes' ParseDataRow. A data line is split at every tab; empty
/// columns are kept, so "\t7\t\tBus07" gives {"", "7", "", "Bus07"}. Column indices are
/// 0-based, as in the table files (column 0 is empty, column 1 is the Id, column 2 a
/// remark). Every parser throws DataRowError carrying the column it was given.
///
///   void DREntity::ParseDataRow(std::string_view text) {
///     const DataRowColumns columns = SplitDataRow(text);
///     m_Id = ParseInt(columns, 1);
///     m_AssetName = GetColumn(columns, 3);
///   }
using DataRowColumns = std::vector<std::string>;

/// The columns of one line, split at every tab (the column separator of data tables).
DataRowColumns SplitDataRow(std::string_view dataRowText);

/// The text of a column exactly as written; throws DataRowError when the line is too short.
const std::string& GetColumn(const DataRowColumns& columns, int column);

/// A decimal integer (an optional sign, digits; spaces around it are ignored).
/// Throws "'abc' is not a number" or "'99999999999' is out of range".
int ParseInt(std::string_view cell, int column);
/// A decimal number with a point as separator, whatever the process locale; an exponent
/// is accepted. Throws "'1,5' is not a number"; infinities and NaN are refused too.
float ParseFloat(std::string_view cell, int column);
/// "True" or "False", letter case ignored. Throws "'yes' is not True or False".
bool ParseBool(std::string_view cell, int column);

/// The same parsers applied to a column of a split line (missing column → DataRowError).
int ParseInt(const DataRowColumns& columns, int column);
float ParseFloat(const DataRowColumns& columns, int column);
bool ParseBool(const DataRowColumns& columns, int column);

}  // namespace platform
