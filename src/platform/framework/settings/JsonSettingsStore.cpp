/*
 * Keeps settings as JSON values in an ordered map in memory and moves them to and from a single
 * file. Load fills the map, the setters change it through Put, and Save turns the whole map into
 * text for WriteFileAtomically. Three counters tie this together: m_Generation moves on with a
 * change, m_SavedGeneration catches up after a successful write, and m_FailedGeneration keeps
 * FlushIfDirty from repeating a write that has just failed. The getters look values up with Find
 * and return the caller's default when the stored kind or range does not fit.
 */
#include "platform/framework/settings/JsonSettingsStore.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/framework/settings/AtomicFile.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// "[json.exception.parse_error.101] parse error at …" → "parse error at …".
std::string WithoutExceptionTag(const char* what) {
  // Text without a leading tag comes back unchanged, so the result can go straight into a log
  // line.
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    if (const auto close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
  }
  return text;
}

// Names the kinds that Load refuses, for its log message; numbers, texts and booleans are accepted
// there and need no name here.
const char* KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::binary:
      return "binary data";
    default:
      return "of another kind";
  }
}

}  // namespace

JsonSettingsStore::JsonSettingsStore(std::filesystem::path path) : m_Path(std::move(path)) {}

bool JsonSettingsStore::Load() {
  m_Values.clear();
  // Equal counters mean a clean store, so loading drops unsaved changes and does not by itself
  // cause a write.
  m_Generation = m_SavedGeneration = m_FailedGeneration = 0;

  std::error_code ec;
  const auto status = std::filesystem::status(m_Path, ec);
  // This test comes before the one on ec, because ec may be set for a missing path as well, and a
  // first run without a file counts as success.
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec || status.type() != std::filesystem::file_type::regular) {
    Log::Warning("Settings: '{}' is not a readable file; starting from defaults.", m_Path.string());
    return false;
  }
  std::ifstream file(m_Path, std::ios::binary);
  if (!file) {
    Log::Warning("Settings: can not read '{}' ({}); starting from defaults.", m_Path.string(),
                 std::strerror(errno));
    return false;
  }
  std::ostringstream buffer;
  buffer << file.rdbuf();
  if (file.bad()) {
    Log::Warning("Settings: can not read '{}'; starting from defaults.", m_Path.string());
    return false;
  }

  Json document;
  try {
    document = Json::parse(buffer.str());
  } catch (const Json::exception& error) {
    // Only a file that was read in full but makes no sense is moved away; the read failures above
    // leave it where it is.
    KeepAside(WithoutExceptionTag(error.what()));
    return false;
  }
  if (!document.is_object()) {
    KeepAside("not a JSON object");
    return false;
  }
  // Values are gathered aside and moved in at the end, so one unusable value leaves the store
  // empty rather than half filled.
  std::map<std::string, Json, std::less<>> values;
  for (auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      values.emplace(key, value.get<bool>() ? 1 : 0);  // a hand-edited true/false
    } else if (value.is_number() || value.is_string()) {
      values.emplace(key, value);
    } else {
      KeepAside(fmt::format("the value of '{}' is {}", key, KindName(value)));
      return false;
    }
  }
  m_Values = std::move(values);
  return true;
}

// Renaming frees the path, so the next Save creates a new file while the corrupt one stays
// available for inspection. An earlier .bad file is replaced. The suffix is appended to the whole
// name: settings.json becomes settings.json.bad.
void JsonSettingsStore::KeepAside(const std::string& reason) {
  std::filesystem::path bad = m_Path;
  bad += ".bad";
  std::error_code ec;
  std::filesystem::rename(m_Path, bad, ec);
  if (ec) {
    Log::Warning(
        "Settings: '{}' is corrupt ({}); it could not be kept aside as '{}' ({}), starting from "
        "defaults.",
        m_Path.string(), reason, bad.string(), ec.message());
    return;
  }
  Log::Warning("Settings: '{}' is corrupt ({}); kept aside as '{}', starting from defaults.",
               m_Path.string(), reason, bad.string());
}

// Unlike FlushIfDirty, an explicit call tries again even when this same generation has already
// failed.
bool JsonSettingsStore::Save() {
  if (!IsDirty()) return true;
  Json document = Json::object();
  for (const auto& [key, value] : m_Values) document[key] = value;
  // Text that is not valid UTF-8 is written with replacement characters rather than
  // failing the whole save.
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string error;
  if (!WriteFileAtomically(m_Path, text, error)) {
    // Remembers which state failed. If generation 5 fails, FlushIfDirty stays quiet at 5 and tries
    // again once a change makes it 6, which avoids a failing write and a logged error in every
    // frame.
    m_FailedGeneration = m_Generation;
    Log::Error("Settings: can not save '{}' ({}); the changes are kept in memory.", m_Path.string(),
               error);
    return false;
  }
  // Marked as saved before the hook runs, so a hook that asks IsDirty sees a clean store, and a
  // change made by the hook counts as a new one.
  m_SavedGeneration = m_Generation;
  if (m_AfterWrite) m_AfterWrite();
  return true;
}

void JsonSettingsStore::FlushIfDirty() {
  if (IsDirty() && m_Generation != m_FailedGeneration) Save();
}

// The map's transparent comparator lets a string_view be looked up without building a string. The
// pointer is good until the entry is removed or the map is cleared.
const Json* JsonSettingsStore::Find(std::string_view key) const {
  const auto it = m_Values.find(key);
  return it == m_Values.end() ? nullptr : &it->second;
}

// The setters end here, so this is where a new value becomes a change to be saved. Storing an
// equal value of the same kind leaves the generation alone and causes no write.
void JsonSettingsStore::Put(std::string_view key, Json value) {
  const auto it = m_Values.find(key);
  if (it != m_Values.end()) {
    // 1 and 1.0 compare equal in JSON, but their kinds read differently.
    if (it->second.type() == value.type() && it->second == value) return;
    it->second = std::move(value);
  } else {
    m_Values.emplace(std::string(key), std::move(value));
  }
  ++m_Generation;
}

bool JsonSettingsStore::HasSetting(std::string_view key) const { return Find(key) != nullptr; }

void JsonSettingsStore::RemoveSetting(std::string_view key) {
  const auto it = m_Values.find(key);
  if (it == m_Values.end()) return;
  m_Values.erase(it);
  ++m_Generation;
}

void JsonSettingsStore::RemoveAllSettings() {
  // Clearing an empty store is no change and must not make it dirty.
  if (m_Values.empty()) return;
  m_Values.clear();
  ++m_Generation;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, while SetInt
// stores signed, so both forms are handled. A number outside int gives the default instead of
// being cut off: 3000000000 is above 2147483647 and is not returned. Decimals and texts give the
// default too.
int JsonSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  if (value->is_number_integer() && !value->is_number_unsigned()) {
    const auto number = value->get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
      return static_cast<int>(number);
  } else if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return static_cast<int>(number);
  }
  return defaultValue;
}

void JsonSettingsStore::SetInt(std::string_view key, int value) {
  Put(key, Json(static_cast<std::int64_t>(value)));
}

bool JsonSettingsStore::GetBool(std::string_view key, bool defaultValue) const {
  const Json* value = Find(key);
  // is_number_integer holds for signed and unsigned values alike. Any integer but 0 reads as true,
  // so a 2 in the file is true, while 1.0 gives the default.
  if (!value || !value->is_number_integer()) return defaultValue;
  return value->is_number_unsigned() ? value->get<std::uint64_t>() != 0
                                     : value->get<std::int64_t>() != 0;
}

void JsonSettingsStore::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float JsonSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Json* value = Find(key);
  if (!value || !value->is_number()) return defaultValue;  // an integer reads as a number too
  const float number = value->get<float>();
  return std::isfinite(number) ? number : defaultValue;
}

void JsonSettingsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Settings: refusing the value {} for '{}', which is not a finite number.", value,
                 key);
    return;
  }
  // Keep the float's shortest decimal form (0.3, not 0.30000001192092896) so the file
  // reads as written and reads back to the same float.
  // The JSON reader turns it back into a double whatever the process locale.
  const std::string shortest = fmt::format("{}", value);
  // The widened float is the fallback, used if the text does not parse as a number.
  double number = value;
  const Json parsed = Json::parse(shortest, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_number()) number = parsed.get<double>();
  // Stored as a double even for whole numbers: 3.0f is formatted as "3" and parsed as an integer,
  // and get<double> makes it a decimal again, so the kind does not vary with the value.
  Put(key, Json(number));
}

std::string JsonSettingsStore::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
  const Json* value = Find(key);
  if (!value || !value->is_string()) return std::string(defaultValue);
  return value->get<std::string>();
}

void JsonSettingsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Json(std::string(value)));
}

// Null and empty variables are passed over like relative ones. The last resort is relative to the
// working directory of the process.
std::filesystem::path DefaultSettingsPath(const char* xdgDataHome, const char* home) {
  const std::filesystem::path fileName = std::filesystem::path("seatshuffle") / "settings.json";
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / fileName;
  if (home && *home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share" / fileName;
  return "settings.json";
}

}  // namespace platform
