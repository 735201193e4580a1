/*
 * Keeps the player's settings in memory as JSON values by key, and moves them to and from one file
 * that has a previous copy as its fallback. Load takes the values from the save, else from the
 * previous copy, else starts empty, and decides whether this session may write at all. Getters and
 * setters work on memory only; a real change raises m_Generation, which Save records as saved or
 * failed. m_FileText holds the bytes known to be good in the file, and the next save turns them
 * into the previous copy.
 */
#include "platform/framework/settings/JsonSettingsStore.h"

#include <cmath>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/framework/settings/AtomicFile.h"
#include "platform/framework/settings/SaveFiles.h"
#include "platform/framework/settings/StoredValue.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// "[json.exception.parse_error.101] parse error at …" → "parse error at …".
std::string WithoutExceptionTag(const char* what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    // A text with no closing "] " is left whole.
    if (const auto close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
  }
  return text;
}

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

// Reads the values of a save: a JSON object of numbers and texts (a hand-edited true or
// false becomes 1 or 0). False with the reason when the bytes are not such an object.
bool ParseSave(const std::string& bytes, JsonSettingsStore::Values& values, std::string& reason) {
  Json document;
  try {
    document = Json::parse(std::string_view(bytes));
  } catch (const Json::exception& error) {
    reason = WithoutExceptionTag(error.what());
    return false;
  }
  if (!document.is_object()) {
    reason = "not a JSON object";
    return false;
  }
  // On a false return from the loop below, values may hold the entries read so far. Load therefore
  // clears the map afterwards, and ReadPreviousCopy parses into a scratch map.
  values.clear();
  for (auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      // The same form that SetBool stores.
      values.emplace(key, value.get<bool>() ? 1 : 0);
    } else if (value.is_number() || value.is_string()) {
      values.emplace(key, value);
    } else {
      // One value of a wrong kind rejects the whole save: {"a": 1, "b": null} fails with "the
      // value of 'b' is null".
      reason = fmt::format("the value of '{}' is {}", key, KindName(value));
      return false;
    }
  }
  return true;
}

// Whether writing value over stored would change what the file holds. 1 and 1.0 compare
// equal in JSON but read as different kinds; 0 read from a file is an unsigned integer
// and the same 0 written by SetInt a signed one, which read alike.
bool SameStoredValue(const Json& stored, const Json& value) {
  if (stored.is_number_integer() && value.is_number_integer()) return stored == value;
  return stored.type() == value.type() && stored == value;
}

}  // namespace

JsonSettingsStore::JsonSettingsStore(std::filesystem::path path) : m_Path(std::move(path)) {}

std::filesystem::path JsonSettingsStore::PreviousCopyPath() const {
  return platform::PreviousCopyPath(m_Path);
}

SettingsLoadReport JsonSettingsStore::Load() {
  // Forget everything from an earlier Load, the ban on saving and the warnings already given
  // included.
  m_Values.clear();
  m_Generation = m_SavedGeneration = m_FailedGeneration = 0;
  m_LoadReport = {};
  m_FileText.reset();
  m_SavingRefused = m_RefusalLogged = false;
  m_WarnedKeys.clear();

  RemoveStaleTemporaries(m_Path);
  FileRead file = ReadSaveFile(m_Path);
  switch (file.status) {
    case FileRead::Status::Missing:
      // With neither a save nor a usable previous copy, as on a first launch, the report stays as
      // it was reset and the getters answer with their defaults.
      if (RestorePreviousCopy()) {
        m_LoadReport.kind = SettingsLoadReport::Kind::RestoredFromPrevious;
        m_LoadReport.message = "the save was missing";
        Log::Warning("Settings: '{}' is missing; restored the previous copy '{}'.", m_Path.string(),
                     PreviousCopyPath().string());
      }
      break;
    case FileRead::Status::Read: {
      std::string reason;
      if (ParseSave(file.bytes, m_Values, reason)) {
        // Set only for bytes that parsed, so a later Save can not replace a good previous copy
        // with a damaged text.
        m_FileText = std::move(file.bytes);
      } else {
        // Drop what ParseSave read before it failed; otherwise a start from defaults would be
        // mixed with pieces of the damaged file.
        m_Values.clear();
        LoadDamaged(reason);
      }
      break;
    }
    case FileRead::Status::TooLarge:
      LoadDamaged(file.error);
      break;
    // Unlike a damaged file, this one is not moved: it stays in place and the session may not
    // write over it.
    case FileRead::Status::NotAFile:
    case FileRead::Status::Unreadable:
      LoadUnreadable(file.error);
      break;
  }
  return m_LoadReport;
}

void JsonSettingsStore::LoadDamaged(const std::string& reason) {
  std::string error;
  const std::filesystem::path kept =
      KeepAsideDamaged(m_Path, std::time(nullptr), kKeptAsideLimit, error);
  if (kept.empty()) {
    // Where it can not be moved out of the way, it must not be written over either.
    LoadUnreadable(fmt::format("{}; it could not be kept aside: {}", reason, error));
    return;
  }
  // Here the report names the place the file was moved to; in LoadUnreadable it names the save
  // itself, which has not moved.
  m_LoadReport.damagedPath = kept;
  m_LoadReport.message = reason;
  if (RestorePreviousCopy()) {
    m_LoadReport.kind = SettingsLoadReport::Kind::RestoredFromPrevious;
    Log::Warning("Settings: '{}' is damaged ({}); kept aside as '{}', restored the previous copy.",
                 m_Path.string(), reason, kept.string());
  } else {
    m_LoadReport.kind = SettingsLoadReport::Kind::StartedFromDefaults;
    Log::Warning(
        "Settings: '{}' is damaged ({}); kept aside as '{}', starting from defaults (there is no "
        "good previous copy).",
        m_Path.string(), reason, kept.string());
  }
}

void JsonSettingsStore::LoadUnreadable(const std::string& reason) {
  // Makes every Save fail until the next Load, which protects the file that could not be read.
  m_SavingRefused = true;
  m_LoadReport.kind = SettingsLoadReport::Kind::Unreadable;
  m_LoadReport.damagedPath = m_Path;
  m_LoadReport.message = reason;
  // Read the previous copy without restoring it: RestorePreviousCopy would write over the very
  // file that has to stay as it is.
  const bool fromPrevious = ReadPreviousCopy().has_value();
  Log::Error(
      "Settings: can not read '{}' ({}); it is left as it is and nothing is saved this session, "
      "{}. Move it away or repair it to save again.",
      m_Path.string(), reason,
      fromPrevious ? fmt::format("playing from the previous copy '{}'", PreviousCopyPath().string())
                   : std::string("starting from defaults"));
}

// Fills m_Values and returns the raw bytes on success, so that the caller can write them back
// exactly as they were. On failure m_Values is untouched.
std::optional<std::string> JsonSettingsStore::ReadPreviousCopy() {
  const std::filesystem::path previous = PreviousCopyPath();
  FileRead file = ReadSaveFile(previous);
  // The read error is the reason unless the bytes were read but do not parse; then ParseSave puts
  // its own reason here.
  std::string reason = file.error;
  if (file.status == FileRead::Status::Read) {
    Values values;
    if (ParseSave(file.bytes, values, reason)) {
      m_Values = std::move(values);
      return std::move(file.bytes);
    }
  }
  // A status of Read gets this far only when parsing failed. A missing copy is passed over without
  // a warning, since there may never have been one.
  if (file.status == FileRead::Status::Read || file.status == FileRead::Status::TooLarge) {
    // Kept aside, or a later save would put the current one in its place unseen.
    std::string error;
    const auto kept = KeepAsideDamaged(previous, std::time(nullptr), kKeptAsideLimit, error);
    Log::Warning("Settings: the previous copy '{}' is damaged too ({}); {}.", previous.string(),
                 reason,
                 kept.empty() ? "it could not be kept aside: " + error
                              : "kept aside as '" + kept.string() + "'");
  } else if (file.status != FileRead::Status::Missing) {
    Log::Warning("Settings: can not read the previous copy '{}' ({}).", previous.string(), reason);
  }
  return std::nullopt;
}

// True means that the values are in memory, even if writing them back failed.
bool JsonSettingsStore::RestorePreviousCopy() {
  std::optional<std::string> bytes = ReadPreviousCopy();
  if (!bytes) return false;
  std::string error;
  if (WriteFileAtomically(m_Path, *bytes, error)) {
    // Only now does the save hold these bytes. If the write fails, m_FileText stays empty and the
    // next Save leaves the previous copy alone.
    m_FileText = std::move(bytes);
  } else {
    // The previous copy stays, so the next launch restores it again.
    Log::Warning("Settings: can not write the restored save back to '{}' ({}).", m_Path.string(),
                 error);
  }
  return true;
}

bool JsonSettingsStore::Save() {
  if (!IsDirty()) return true;
  if (m_SavingRefused) {
    // Mark this state as failed so that FlushIfDirty does not try it again every time. The error
    // is logged once per Load, but each call still returns false.
    m_FailedGeneration = m_Generation;
    if (!m_RefusalLogged) {
      m_RefusalLogged = true;
      Log::Error(
          "Settings: not saving over '{}', which could not be read at launch; the changes are "
          "kept in memory only.",
          m_Path.string());
    }
    return false;
  }
  // Start from an object, not a default Json: with no settings left this writes {}, while a null
  // document would be rejected as damaged at the next Load.
  Json document = Json::object();
  for (const auto& [key, value] : m_Values) document[key] = value;
  // Text that is not valid UTF-8 is written with replacement characters rather than
  // failing the whole save.
  std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string error;
  // The previous copy is made from the text in memory, before the save is replaced. Failing to
  // make it does not stop the save, as the new values matter more than the fallback.
  if (m_FileText && !KeepPreviousCopy(m_Path, *m_FileText, error)) {
    Log::Warning("Settings: can not keep the previous copy of '{}' ({}); saving without it.",
                 m_Path.string(), error);
  }
  if (!WriteFileAtomically(m_Path, text, error)) {
    // m_FileText is not changed on this path, because the old file is still in place and still
    // holds that text.
    m_FailedGeneration = m_Generation;
    Log::Error("Settings: can not save '{}' ({}); the changes are kept in memory.", m_Path.string(),
               error);
    return false;
  }
  // This text becomes the previous copy at the next save. The bookkeeping is complete before
  // m_AfterWrite runs.
  m_FileText = std::move(text);
  m_SavedGeneration = m_Generation;
  if (m_AfterWrite) m_AfterWrite();
  return true;
}

void JsonSettingsStore::FlushIfDirty() {
  // After a failed save at generation 5, flushes do nothing until a change makes it 6, so a full
  // disk does not bring an error at every flush. A direct call to Save still tries again.
  if (IsDirty() && m_Generation != m_FailedGeneration) Save();
}

const Json* JsonSettingsStore::Find(std::string_view key) const {
  const auto it = m_Values.find(key);
  return it == m_Values.end() ? nullptr : &it->second;
}

void JsonSettingsStore::Put(std::string_view key, Json value) {
  const auto it = m_Values.find(key);
  if (it != m_Values.end()) {
    // Setting a value that is already stored does not raise the generation, so a game that sets
    // the same value over and over causes no writes.
    if (SameStoredValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    m_Values.emplace(std::string(key), std::move(value));
  }
  ++m_Generation;
}

bool JsonSettingsStore::HasSetting(std::string_view key) const { return Find(key) != nullptr; }

void JsonSettingsStore::RemoveSetting(std::string_view key) {
  const auto it = m_Values.find(key);
  // Removing a key that is not there is no change and must not cause a save.
  if (it == m_Values.end()) return;
  m_Values.erase(it);
  ++m_Generation;
}

void JsonSettingsStore::RemoveAllSettings() {
  if (m_Values.empty()) return;
  m_Values.clear();
  ++m_Generation;
}

void JsonSettingsStore::WarnUnreadable(std::string_view key, const Json& value,
                                       const char* kind) const {
  // Warn once per key, since a getter may be called every frame. Load empties the set.
  if (!m_WarnedKeys.emplace(key).second) return;
  std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // At most 60 bytes are shown: 61 become the first 57 and three dots.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  Log::Warning(
      "Settings: '{}' holds {}, which is not {}; reading the default and keeping the stored "
      "value until the game sets it.",
      key, shown, kind);
}

// A missing key gives the default silently; a value of the wrong kind gives it with a warning and
// stays stored. The other getters follow the same pattern.
int JsonSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  if (const auto number = StoredInt(*value)) return *number;
  WarnUnreadable(key, *value, "a whole number");
  return defaultValue;
}

void JsonSettingsStore::SetInt(std::string_view key, int value) {
  Put(key, Json(static_cast<std::int64_t>(value)));
}

bool JsonSettingsStore::GetBool(std::string_view key, bool defaultValue) const {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  if (const auto flag = StoredBool(*value)) return *flag;
  WarnUnreadable(key, *value, "a switch (0 or 1)");
  return defaultValue;
}

void JsonSettingsStore::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float JsonSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  if (const auto number = StoredFloat(*value)) return *number;
  WarnUnreadable(key, *value, "a number");
  return defaultValue;
}

void JsonSettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no form for NaN or infinity: the library would write null, and ParseSave would then
  // reject the whole file. The value stored before is kept.
  if (!std::isfinite(value)) {
    Log::Warning("Settings: refusing the value {} for '{}', which is not a finite number.", value,
                 key);
    return;
  }
  // Keep the float's shortest decimal form (0.3, not 0.30000001192092896) so the file
  // reads as written and reads back to the same float.
  // The JSON reader turns it back into a double whatever the process locale.
  const std::string shortest = fmt::format("{}", value);
  double number = value;
  const Json parsed = Json::parse(std::string_view(shortest), nullptr, /*allow_exceptions=*/false);
  // get<double> keeps the stored kind floating even where the short text reads as an integer, such
  // as "2", so setting the same float again compares equal in SameStoredValue. If the text does
  // not parse as a number, the plainly widened value is used.
  if (parsed.is_number()) number = parsed.get<double>();
  Put(key, Json(number));
}

std::string JsonSettingsStore::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
  const Json* value = Find(key);
  if (!value) return std::string(defaultValue);
  if (auto text = StoredString(*value)) return std::move(*text);
  WarnUnreadable(key, *value, "a text");
  return std::string(defaultValue);
}

void JsonSettingsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Json(std::string(value)));
}

// An unset, empty or relative variable is passed over. With xdgDataHome "data" and home "/home/p"
// the file lies under "/home/p/.local/share". With neither usable, the path is relative to the
// working directory.
std::filesystem::path DefaultSettingsPath(const char* xdgDataHome, const char* home) {
  const std::filesystem::path fileName = std::filesystem::path("seatshuffle") / "settings.json";
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / fileName;
  if (home && *home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share" / fileName;
  return "settings.json";
}

}  // namespace platform
