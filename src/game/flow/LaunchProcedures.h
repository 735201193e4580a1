#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/framework/event/GameEventArgs.h"
#include "platform/framework/procedure/ProcedureBase.h"

namespace game {

/// Applies the stored language, variant and sound settings, the built-in dictionary and
/// the test start level; hands over on the first update. The renderer has one quality,
/// so a stored "Setting.QualityLevel" is kept in the file and not applied.
class ProcedureLaunch final : public platform::ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureLaunch"; }
  void OnEnter(platform::ProcedureOwner& owner) override;
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                float realElapseSeconds) override;

 private:
  void InitLanguageSettings();
  void InitCurrentVariant();
  void InitSoundSettings();
  void InitLevelSettings();
};

/// Picks the resource path: straight on to the version check on a device.
class ProcedureSplash final : public platform::ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureSplash"; }
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                float realElapseSeconds) override;
};

/// Initialises the packaged resources.
class ProcedureCheckVersion final : public platform::ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureCheckVersion"; }
  void OnEnter(platform::ProcedureOwner& owner) override;
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                float realElapseSeconds) override;
  void OnLeave(platform::ProcedureOwner& owner, bool isShutdown) override;

  void OnResourceInitComplete(platform::Object* sender, const platform::GameEventArgs& e);

 private:
  bool m_ResourceInitComplete = false;
};

/// Loads "DefaultConfig" and the nine data tables, then goes to the menu scene.
class ProcedurePreload final : public platform::ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedurePreload"; }
  void OnEnter(platform::ProcedureOwner& owner) override;
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                float realElapseSeconds) override;
  void OnLeave(platform::ProcedureOwner& owner, bool isShutdown) override;

  void OnLoadConfigSuccess(platform::Object* sender, const platform::GameEventArgs& e);
  void OnLoadConfigFailure(platform::Object* sender, const platform::GameEventArgs& e);
  void OnLoadDataTableSuccess(platform::Object* sender, const platform::GameEventArgs& e);
  void OnLoadDataTableFailure(platform::Object* sender, const platform::GameEventArgs& e);

  /// The first load error, empty while none failed: a config or table that did not load,
  /// or a level catalogue that can not be played (its file and the level and field named).
  /// A failed load leaves the game in this procedure (nothing retries); the loading screen
  /// and headless runners show it.
  const std::string& LoadError() const { return m_LoadError; }

 private:
  void LoadConfig(const std::string& configName);
  void LoadDataTable(const std::string& dataTableName);
  /// Once the tables are in: checks the level catalogue against the bus layouts; on a
  /// problem logs every one, keeps the first as the load error and returns false.
  bool CheckLevelCatalogue();

  std::map<std::string, bool> m_LoadedFlag;
  std::string m_LoadError;
};

}  // namespace game
