#pragma once

#include <string>
#include <string_view>

#include "platform/framework/settings/SettingsLoadReport.h"

namespace platform {

/// The player's persistent key/value store as the game sees it. Every read passes the
/// default used when the key is absent (or holds a value that does not read as that kind;
/// the stored value then stays until it is set). Writes are kept in memory and reach the
/// medium by Save, or by the end of the frame in which they were made at the latest.
class Settings {
 public:
  virtual ~Settings() = default;

  virtual bool HasSetting(std::string_view key) const = 0;
  virtual void RemoveSetting(std::string_view key) = 0;
  virtual void RemoveAllSettings() = 0;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  /// Booleans are kept as the integers 0 and 1.
  virtual bool GetBool(std::string_view key, bool defaultValue = false) const = 0;
  virtual void SetBool(std::string_view key, bool value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  /// Writes the store to its medium now; false when that failed (logged).
  virtual bool Save() = 0;

  /// What the last load of the medium found; a store that loads nothing reports Loaded.
  virtual const SettingsLoadReport& LoadReport() const {
    static const SettingsLoadReport kLoaded;
    return kLoaded;
  }
};

}  // namespace platform
