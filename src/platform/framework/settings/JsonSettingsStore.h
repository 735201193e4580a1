#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/framework/settings/Settings.h"

namespace platform {

/// The settings store over one JSON file holding an object of key → value, where a value
/// is an integer, a decimal number or a text (booleans are kept as 0 and 1):
///   {"Setting.Coin": 120, "Setting.MusicVolume": 0.3, "Setting.Language": "Korean"}
/// Every write replaces the file atomically (see WriteFileAtomically). Main thread only.
class JsonSettingsStore final : public Settings {
 public:
  /// The file need not exist; nothing is read before Load.
  explicit JsonSettingsStore(std::filesystem::path path);

  /// Replaces the store's contents with the file's. A missing file gives an empty store.
  /// A file that is not a JSON object of usable values is renamed to PATH.bad with a
  /// logged warning, and the store starts empty. False when the file was corrupt or
  /// could not be read.
  bool Load();

  /// Writes the store if anything changed since the last write (or the last failed try);
  /// the engine calls it at the end of every frame.
  void FlushIfDirty();
  /// True while changes have not reached the file.
  bool IsDirty() const { return m_Generation != m_SavedGeneration; }

  /// Runs after every successful write (the browser build syncs its storage there).
  void SetAfterWriteHook(std::function<void()> hook) { m_AfterWrite = std::move(hook); }
  const std::filesystem::path& Path() const { return m_Path; }

  bool HasSetting(std::string_view key) const override;
  void RemoveSetting(std::string_view key) override;
  void RemoveAllSettings() override;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  bool GetBool(std::string_view key, bool defaultValue = false) const override;
  void SetBool(std::string_view key, bool value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  /// A NaN or infinite value is refused with a warning (JSON can not hold it).
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;

  /// Writes the store now if anything changed; false when the write failed (logged),
  /// in which case the changes stay in memory and the file keeps its old contents.
  bool Save() override;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Put(std::string_view key, nlohmann::json value);
  void KeepAside(const std::string& reason);

  std::filesystem::path m_Path;
  std::map<std::string, nlohmann::json, std::less<>> m_Values;
  std::function<void()> m_AfterWrite;
  // Every change bumps the generation; a flush writes when it differs from the saved one
  // and was not already tried in vain.
  std::uint64_t m_Generation = 0;
  std::uint64_t m_SavedGeneration = 0;
  std::uint64_t m_FailedGeneration = 0;
};

/// Where the desktop game keeps its settings: $XDG_DATA_HOME/seatshuffle/settings.json,
/// else $HOME/.local/share/seatshuffle/settings.json, else ./settings.json. Relative
/// values of those variables are ignored, as the XDG base directory rules ask.
std::filesystem::path DefaultSettingsPath(const char* xdgDataHome, const char* home);

}  // namespace platform
