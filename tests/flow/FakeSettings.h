/*
 * Keeps settings in a map from key to a variant of int, float or string, so code written against
 * the platform's Settings interface runs without a file. A setter replaces whatever the key held,
 * type included, and the getters share one typed lookup that falls back to the caller's default.
 * Bools take the int path as 1 or 0.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/framework/settings/Settings.h"

namespace flow_test {

// The settings store kept in memory.
class FakeSettings final : public platform::Settings {
 public:
  using Value = std::variant<int, float, std::string>;

  bool HasSetting(std::string_view key) const override {
    return m_Values.count(std::string(key)) > 0;
  }
  void RemoveSetting(std::string_view key) override { m_Values.erase(std::string(key)); }
  void RemoveAllSettings() override { m_Values.clear(); }
  int GetInt(std::string_view key, int defaultValue) const override {
    return Get(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) override { m_Values[std::string(key)] = value; }
  bool GetBool(std::string_view key, bool defaultValue) const override {
    return Get(key, defaultValue ? 1 : 0) != 0;
  }
  void SetBool(std::string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
  float GetFloat(std::string_view key, float defaultValue) const override {
    return Get(key, defaultValue);
  }
  void SetFloat(std::string_view key, float value) override { m_Values[std::string(key)] = value; }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return Get(key, std::string(defaultValue));
  }
  void SetString(std::string_view key, std::string_view value) override {
    m_Values[std::string(key)] = std::string(value);
  }
  // Nothing is written. The call is only counted, so a test can tell whether the code it drives
  // saves by itself.
  bool Save() override {
    ++saves;
    return true;
  }
  int saves = 0;

 private:
  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    const auto it = m_Values.find(std::string(key));
    // A value of another type counts as missing: after SetFloat, GetInt on that key returns its
    // default, not a converted number.
    if (it == m_Values.end() || !std::holds_alternative<T>(it->second)) return defaultValue;
    return std::get<T>(it->second);
  }
  std::map<std::string, Value> m_Values;
};

}  // namespace flow_test
