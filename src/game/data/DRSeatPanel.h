#pragma once

#include <string_view>

#include "platform/framework/datatable/DataRow.h"

namespace game {

/// A row of the "SeatPanel" table: one bus layout. Id = the level design's
/// seatPanelNumber + 1.
class DRSeatPanel final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Rows of the seat grid.
  int RowNum() const { return m_RowNum; }
  /// Columns of the seat grid, the locked extra column included.
  int ColNum() const { return m_ColNum; }
  /// The start cell, where passengers enter the bus.
  int StartPos1X() const { return m_StartPos1X; }
  int StartPos1Y() const { return m_StartPos1Y; }
  /// Bus body X position and X scale while the extra column is locked.
  float InitXPos() const { return m_InitXPos; }
  float InitXScale() const { return m_InitXScale; }
  /// Bus body X position and X scale once the extra column is open.
  float AddedXPos() const { return m_AddedXPos; }
  float AddedXScale() const { return m_AddedXScale; }
  /// Orthographic camera size on a 1080 x 1920 screen.
  float CameraSize() const { return m_CameraSize; }

  /// Columns: 1 Id, 3 RowNum, 4 ColNum, 5 StartPos1X, 6 StartPos1Y, 7 InitXPos,
  /// 8 InitXScale, 9 AddedXPos, 10 AddedXScale, 11 CameraSize. Refuses a grid of fewer
  /// than 1 row or 2 columns (or more than 100 of either) and a start cell outside it.
  /// Leaves the row unchanged when it throws.
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  int m_RowNum = 0;
  int m_ColNum = 0;
  int m_StartPos1X = 0;
  int m_StartPos1Y = 0;
  float m_InitXPos = 0.0f;
  float m_InitXScale = 0.0f;
  float m_AddedXPos = 0.0f;
  float m_AddedXScale = 0.0f;
  float m_CameraSize = 0.0f;
};

}  // namespace game
