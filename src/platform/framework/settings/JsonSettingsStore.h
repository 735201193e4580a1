#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/framework/settings/Settings.h"

namespace platform {

/// The settings store over one JSON file holding an object of key → value, where a value
/// is an integer, a decimal number or a text (booleans are kept as 0 and 1):
///   {"Setting.Coin": 120, "Setting.MusicVolume": 0.3, "Setting.Language": "Korean"}
/// Every write replaces the file atomically (see WriteFileAtomically), after keeping the
/// save it replaces as PATH.prev (see SaveFiles.h). Main thread only.
class JsonSettingsStore final : public Settings {
 public:
  using Values = std::map<std::string, nlohmann::json, std::less<>>;

  /// Damaged saves kept aside beside the file; older ones are removed.
  static constexpr std::size_t kKeptAsideLimit = 5;

  /// The file need not exist; nothing is read before Load.
  explicit JsonSettingsStore(std::filesystem::path path);

  /// Replaces the store's contents with the file's, after removing temporary files an
  /// unfinished save left. A missing file gives an empty store, or the previous copy when
  /// one exists. A file that is not a JSON object of usable values is renamed to
  /// PATH.bad-STAMP and the store starts from the previous copy (written back as the file),
  /// or empty when there is no good one. A file that can not be read (a folder or a pipe in
  /// its place, no permission) is left alone and saving is off until the next Load; the
  /// store then holds the previous copy if there is a good one. Every outcome but a plain
  /// load is logged.
  SettingsLoadReport Load();
  const SettingsLoadReport& LoadReport() const override { return m_LoadReport; }

  /// Writes the store if anything changed since the last write (or the last failed try);
  /// the engine calls it at the end of every frame.
  void FlushIfDirty();
  /// True while changes have not reached the file.
  bool IsDirty() const { return m_Generation != m_SavedGeneration; }

  /// Runs after every successful write (the browser build syncs its storage there); the
  /// write may have replaced PreviousCopyPath() too.
  void SetAfterWriteHook(std::function<void()> hook) { m_AfterWrite = std::move(hook); }
  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path PreviousCopyPath() const;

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

  /// Writes the store now if anything changed; false when the write failed or saving is
  /// off since the load (logged), in which case the changes stay in memory and the file
  /// keeps its old contents.
  bool Save() override;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Put(std::string_view key, nlohmann::json value);
  // Logs, once a key, a value that does not read as the kind asked for.
  void WarnUnreadable(std::string_view key, const nlohmann::json& value, const char* kind) const;
  void LoadDamaged(const std::string& reason);
  void LoadUnreadable(const std::string& reason);
  // Fills the store from PATH.prev if it holds a good save and returns its bytes; nullopt
  // otherwise. A damaged previous copy is kept aside like a damaged save.
  std::optional<std::string> ReadPreviousCopy();
  // ReadPreviousCopy, then the copy written back as the file; false without a good copy.
  bool RestorePreviousCopy();

  std::filesystem::path m_Path;
  Values m_Values;
  SettingsLoadReport m_LoadReport;
  // The bytes of the good save the file holds now; unset when the file holds none (missing,
  // kept aside), so there is nothing to keep as the previous copy.
  std::optional<std::string> m_FileText;
  bool m_SavingRefused = false;
  bool m_RefusalLogged = false;
  mutable std::set<std::string, std::less<>> m_WarnedKeys;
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
