/*
 * Turns one line of data table text into a typed row, with one parser per table. Each splits the
 * line, then reads columns by fixed index: the id from 1, the asset name from 3 and the table's
 * own fields from 4 on. The indexes are the only link to the table layout, so inserting or moving
 * a column means changing them here.
 */
#include "game/data/DataTableRows.h"

#include "platform/framework/datatable/DataRowParsing.h"

namespace game {

using platform::DataRowColumns;
using platform::GetColumn;
using platform::ParseBool;
using platform::ParseFloat;
using platform::ParseInt;
using platform::SplitDataRow;

// Each parser reads into a fresh row and assigns it at the end, so a throw leaves the
// row as it was.

void DREntity::ParseDataRow(std::string_view dataRowText) {
  // Columns 0 and 2 are not read by the parsers here.
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DREntity row;
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  *this = std::move(row);
}

void DRMusic::ParseDataRow(std::string_view dataRowText) {
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DRMusic row;
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  *this = std::move(row);
}

void DRScene::ParseDataRow(std::string_view dataRowText) {
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DRScene row;
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  // Kept as a plain id; whether a music row with that id exists is not checked at this point.
  row.m_BackgroundMusicId = ParseInt(columns, 4);
  *this = std::move(row);
}

void DRSound::ParseDataRow(std::string_view dataRowText) {
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DRSound row;
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  row.m_Priority = ParseInt(columns, 4);
  // Loop takes column 5, which moves Volume to 6. DRUISound has no such field and reads Volume
  // from 5, so the two layouts are not interchangeable.
  row.m_Loop = ParseBool(columns, 5);
  row.m_Volume = ParseFloat(columns, 6);
  row.m_SpatialBlend = ParseFloat(columns, 7);
  // The numbers are stored as parsed, with no range check, unlike the grid sizes in DRSeatPanel.
  row.m_MaxDistance = ParseFloat(columns, 8);
  *this = std::move(row);
}

void DRUIForm::ParseDataRow(std::string_view dataRowText) {
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DRUIForm row;
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  // The group is given by name, as text, not by a numeric id.
  row.m_UIGroupName = GetColumn(columns, 4);
  row.m_AllowMultiInstance = ParseBool(columns, 5);
  row.m_PauseCoveredUIForm = ParseBool(columns, 6);
  *this = std::move(row);
}

void DRUISound::ParseDataRow(std::string_view dataRowText) {
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DRUISound row;
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  row.m_Priority = ParseInt(columns, 4);
  // The last column read for this table; the loop, blend and distance settings of DRSound have no
  // counterpart here.
  row.m_Volume = ParseFloat(columns, 5);
  *this = std::move(row);
}

void DRUISprite::ParseDataRow(std::string_view dataRowText) {
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DRUISprite row;
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  *this = std::move(row);
}

void DRUIItem::ParseDataRow(std::string_view dataRowText) {
  const DataRowColumns columns = SplitDataRow(dataRowText);
  DRUIItem row;
  // The id and asset name are all this row takes, so further columns would be ignored here.
  row.m_Id = ParseInt(columns, 1);
  row.m_AssetName = GetColumn(columns, 3);
  *this = std::move(row);
}

}  // namespace game
