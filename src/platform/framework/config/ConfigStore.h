#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/framework/resource/AssetLoader.h"

namespace platform {

/// Read-only named values loaded from config text assets.
///
/// Config text, laid out like a data table: one entry per line, columns split at tabs.
/// Column 0 is empty, column 1 the name, column 2 a free remark, column 3 the value;
/// further columns are ignored. Empty lines and lines starting with '#' are skipped,
/// CRLF line ends accepted.
///   #	Name	Remark	Value
///   	Scene.Main	Menu scene row	1
/// Values are kept as text and read as an integer (decimal), a decimal number (with a
/// point), a boolean ("True"/"False", letter case ignored) or the text itself.
class ConfigStore {
 public:
  using SuccessCallback =
      std::function<void(const std::string& configName, const std::string& assetPath,
                         float durationSeconds, const UserData& userData)>;
  using FailureCallback =
      std::function<void(const std::string& configName, const std::string& assetPath,
                         const std::string& errorMessage, const UserData& userData)>;

  /// The loader must outlive the store.
  explicit ConfigStore(AssetLoader& loader) : m_Loader(loader) {}
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  void SetLoadSuccessCallback(SuccessCallback callback) { m_OnSuccess = std::move(callback); }
  void SetLoadFailureCallback(FailureCallback callback) { m_OnFailure = std::move(callback); }

  /// Starts loading a config asset; completes in a later frame's loader update through
  /// the success or failure callback, with the user data. A malformed line, or a name
  /// given twice (in the file or by an earlier config), fails the whole load and adds
  /// nothing.
  void LoadConfig(const std::string& configName, const std::string& assetPath,
                  UserData userData = {});

  /// Adds every entry of a config text at once; false with error set (naming the line)
  /// when the text is malformed, in which case nothing is added.
  bool ParseConfig(std::string_view text, std::string& error);

  bool HasConfig(std::string_view name) const { return m_Values.count(name) != 0; }
  /// The typed readers return the default for a missing name, and for a value that is
  /// not of that type (with a warning, since the shipped config is then wrong).
  int GetInt(std::string_view name, int defaultValue = 0) const;
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  bool GetBool(std::string_view name, bool defaultValue = false) const;
  std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;

  /// Adds one entry; false when the name is empty or taken.
  bool AddConfig(std::string_view name, std::string_view value);
  bool RemoveConfig(std::string_view name);
  void RemoveAllConfigs() { m_Values.clear(); }
  std::size_t Count() const { return m_Values.size(); }

 private:
  const std::string* Find(std::string_view name) const;
  void Fail(const std::string& configName, const std::string& assetPath, const std::string& message,
            const UserData& userData) const;

  AssetLoader& m_Loader;
  std::map<std::string, std::string, std::less<>> m_Values;
  SuccessCallback m_OnSuccess;
  FailureCallback m_OnFailure;
  // Lets load callbacks that outlive the store see that it is gone.
  std::shared_ptr<ConfigStore*> m_Self = std::make_shared<ConfigStore*>(this);
};

}  // namespace platform
