/*
 * Loads named text values from config assets and converts them to a type each time they are read.
 * LoadConfig hands the loader two callbacks; on success the asset's text goes through ParseConfig,
 * which checks the whole text before adding to the shared map, and the outcome is reported through
 * the success callback or Fail. The typed readers look the name up, parse the stored text and fall
 * back to the caller's default.
 */
#include "platform/framework/config/ConfigStore.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/framework/datatable/DataRowParsing.h"
#include "platform/framework/datatable/TextLines.h"

namespace platform {

namespace {

// Zero-based positions after the split at tabs: "\tScene.Main\tMenu scene row\t1" has its name at
// 1 and its value at 3, so a line needs at least four columns.
constexpr int kNameColumn = 1;
constexpr int kValueColumn = 3;

// The value read by parse; the default for a missing value, and for one that does not
// parse (with a warning naming the kind expected).
template <typename T>
T ParsedOr(const std::string* value, std::string_view name, T defaultValue,
           T (*parse)(std::string_view, int), const char* kind) {
  if (!value) return defaultValue;
  try {
    return parse(*value, kValueColumn);
  } catch (const DataRowError& error) {
    Log::Warning("Config: '{}' is not {}: {}.", name, kind, error.what());
    return defaultValue;
  }
}

}  // namespace

bool ConfigStore::ParseConfig(std::string_view text, std::string& error) {
  // Entries gather here and reach m_Values only after the last line has passed, so a bad line late
  // in the text leaves the store as it was.
  std::map<std::string, std::string, std::less<>> added;
  std::map<std::string, int, std::less<>> lineOfName;
  const bool ok = ForEachDataLine(text, [&](int lineNumber, std::string_view line) {
    if (const std::string problem = DataLineLimitProblem(line); !problem.empty()) {
      error = fmt::format("line {}: {}", lineNumber, problem);
      return false;
    }
    const DataRowColumns columns = SplitDataRow(line);
    if (columns.size() <= static_cast<std::size_t>(kValueColumn)) {
      error = fmt::format("line {}: expected 4 columns (empty, name, remark, value) but found {}",
                          lineNumber, columns.size());
      return false;
    }
    if (!columns[0].empty()) {
      error = fmt::format("line {}: the first column must be empty but holds '{}'", lineNumber,
                          columns[0]);
      return false;
    }
    const std::string& name = columns[kNameColumn];
    if (name.empty()) {
      error = fmt::format("line {}: the name column is empty", lineNumber);
      return false;
    }
    // lineOfName covers this text alone, which lets the message point to the earlier line; names
    // from other configs are checked below, where no line is known.
    if (const auto earlier = lineOfName.find(name); earlier != lineOfName.end()) {
      error = fmt::format("line {}: '{}' is given already on line {}", lineNumber, name,
                          earlier->second);
      return false;
    }
    // Tested when the text is parsed, not when the load starts: of two loads that share a name,
    // the one that succeeds first keeps it and the other fails.
    if (m_Values.count(name)) {
      error = fmt::format("line {}: '{}' is given already by another config", lineNumber, name);
      return false;
    }
    lineOfName.emplace(name, lineNumber);
    added.emplace(name, columns[kValueColumn]);
    return true;
  });
  if (!ok) return false;
  // merge moves the nodes without copying and would leave out names already taken, but the checks
  // above have ruled those out.
  m_Values.merge(added);
  return true;
}

void ConfigStore::Fail(const std::string& configName, const std::string& assetPath,
                       const std::string& message, const UserData& userData) const {
  if (m_OnFailure) {
    m_OnFailure(configName, assetPath, message, userData);
  } else {
    Log::Error("Can not load config '{}' from '{}' with error message '{}'.", configName, assetPath,
               message);
  }
}

void ConfigStore::LoadConfig(const std::string& configName, const std::string& assetPath,
                             UserData userData) {
  const auto started = std::chrono::steady_clock::now();
  // The callbacks hold a weak pointer instead of this: m_Self dies with the store, so lock() then
  // gives null and a late completion returns without touching it.
  std::weak_ptr<ConfigStore*> self = m_Self;
  LoadAssetCallbacks callbacks;
  callbacks.success = [self, configName, assetPath, started](
                          const std::string&, const std::shared_ptr<const AssetObject>& asset,
                          float, const UserData& data) {
    const auto alive = self.lock();
    if (!alive) return;
    ConfigStore& store = **alive;
    std::string text;
    if (!AssetText(asset.get(), text)) {
      store.Fail(configName, assetPath,
                 fmt::format("Config: '{}': '{}' is not a text asset", configName, assetPath),
                 data);
      return;
    }
    std::string error;
    if (!store.ParseConfig(text, error)) {
      store.Fail(configName, assetPath, fmt::format("Config: '{}' {}", configName, error), data);
      return;
    }
    // Counted from the LoadConfig call, so it takes in the wait for the loader and the parsing.
    const float duration =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    if (store.m_OnSuccess) store.m_OnSuccess(configName, assetPath, duration, data);
  };
  callbacks.failure = [self, configName, assetPath](const std::string&, LoadResourceStatus status,
                                                    const std::string& message,
                                                    const UserData& data) {
    const auto alive = self.lock();
    if (!alive) return;
    (*alive)->Fail(
        configName, assetPath,
        fmt::format("Config: '{}' can not be read ({}): {}", configName, ToString(status), message),
        data);
  };
  m_Loader.LoadAsset(assetPath, std::move(callbacks), std::move(userData));
}

const std::string* ConfigStore::Find(std::string_view name) const {
  // std::less<> lets the map compare a string_view directly, without building a std::string. The
  // pointer returned stays valid until that entry is removed.
  const auto it = m_Values.find(name);
  return it == m_Values.end() ? nullptr : &it->second;
}

int ConfigStore::GetInt(std::string_view name, int defaultValue) const {
  // Of the two ParseInt overloads, the parameter type of ParsedOr picks the one that takes a
  // single cell.
  return ParsedOr(Find(name), name, defaultValue, &ParseInt, "an integer");
}

float ConfigStore::GetFloat(std::string_view name, float defaultValue) const {
  return ParsedOr(Find(name), name, defaultValue, &ParseFloat, "a decimal number");
}

bool ConfigStore::GetBool(std::string_view name, bool defaultValue) const {
  return ParsedOr(Find(name), name, defaultValue, &ParseBool, "a boolean");
}

std::string ConfigStore::GetString(std::string_view name, std::string_view defaultValue) const {
  const std::string* value = Find(name);
  return value ? *value : std::string(defaultValue);
}

bool ConfigStore::AddConfig(std::string_view name, std::string_view value) {
  // An existing value is not overwritten; to change one, remove it first.
  if (name.empty() || m_Values.count(name)) return false;
  m_Values.emplace(std::string(name), std::string(value));
  return true;
}

bool ConfigStore::RemoveConfig(std::string_view name) {
  const auto it = m_Values.find(name);
  if (it == m_Values.end()) return false;
  m_Values.erase(it);
  return true;
}

}  // namespace platform
