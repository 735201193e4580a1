#include "game/data/DRSeatPanel.h"

#include <fmt/format.h>

#include "platform/framework/datatable/DataRowParsing.h"

namespace game {
namespace {

// The board allocates Row x Col cells and indexes the start cell, so a layout outside
// these bounds is refused here rather than breaking a level later.
constexpr int kMaxGridSide = 100;

void CheckRange(int value, int min, int max, int column, const char* what) {
  if (value < min || value > max) {
    throw platform::DataRowError(column,
                                 fmt::format("{} {} is outside {} … {}", what, value, min, max));
  }
}

}  // namespace

void DRSeatPanel::ParseDataRow(std::string_view dataRowText) {
  const platform::DataRowColumns columns = platform::SplitDataRow(dataRowText);
  DRSeatPanel row;
  row.m_Id = platform::ParseInt(columns, 1);
  row.m_RowNum = platform::ParseInt(columns, 3);
  row.m_ColNum = platform::ParseInt(columns, 4);
  row.m_StartPos1X = platform::ParseInt(columns, 5);
  row.m_StartPos1Y = platform::ParseInt(columns, 6);
  row.m_InitXPos = platform::ParseFloat(columns, 7);
  row.m_InitXScale = platform::ParseFloat(columns, 8);
  row.m_AddedXPos = platform::ParseFloat(columns, 9);
  row.m_AddedXScale = platform::ParseFloat(columns, 10);
  row.m_CameraSize = platform::ParseFloat(columns, 11);
  // At least one row, and one column besides the locked extra column.
  CheckRange(row.m_RowNum, 1, kMaxGridSide, 3, "RowNum");
  CheckRange(row.m_ColNum, 2, kMaxGridSide, 4, "ColNum");
  CheckRange(row.m_StartPos1X, 0, row.m_ColNum - 1, 5, "StartPos1X");
  CheckRange(row.m_StartPos1Y, 0, row.m_RowNum - 1, 6, "StartPos1Y");
  *this = row;
}

}  // namespace game
