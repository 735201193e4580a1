#pragma once

#include <string>
#include <string_view>

#include "platform/framework/datatable/DataRow.h"

namespace game {

// Rows of the shipped data tables (the "SeatPanel" row has its own header). Each table
// is named after its row class without the "DR" prefix. A data line is split at tabs:
// column 0 is empty, 1 is the Id, 2 a free remark, and the fields follow from column 3;
// columns after the last field are ignored. ParseDataRow throws platform::DataRowError
// naming the column of a missing or unparsable cell and then leaves the row unchanged.

/// "Entity": the template of entity type id = row Id.
class DREntity final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
};

/// "Music": a music track.
class DRMusic final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
};

/// "Scene": a scene and the "Music" row played in it.
class DRScene final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  int BackgroundMusicId() const { return m_BackgroundMusicId; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  int m_BackgroundMusicId = 0;
};

/// "Sound": a sound of a level entity.
class DRSound final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  int Priority() const { return m_Priority; }
  bool Loop() const { return m_Loop; }
  float Volume() const { return m_Volume; }
  float SpatialBlend() const { return m_SpatialBlend; }
  float MaxDistance() const { return m_MaxDistance; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  int m_Priority = 0;
  bool m_Loop = false;
  float m_Volume = 0.0f;
  float m_SpatialBlend = 0.0f;
  float m_MaxDistance = 0.0f;
};

/// "UIForm": a form; row Id = UIFormId.
class DRUIForm final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  const std::string& UIGroupName() const { return m_UIGroupName; }
  bool AllowMultiInstance() const { return m_AllowMultiInstance; }
  bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  std::string m_UIGroupName;
  bool m_AllowMultiInstance = false;
  bool m_PauseCoveredUIForm = false;
};

/// "UISound": an interface sound; row Id = UISoundId.
class DRUISound final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  int Priority() const { return m_Priority; }
  float Volume() const { return m_Volume; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  int m_Priority = 0;
  float m_Volume = 0.0f;
};

/// "UISprite": a form sprite; row Id = UISpriteId.
class DRUISprite final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
};

/// "UIItem": a reusable piece of a form (the menu's level node).
class DRUIItem final : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  const std::string& AssetName() const { return m_AssetName; }
  void ParseDataRow(std::string_view dataRowText) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
};

}  // namespace game
