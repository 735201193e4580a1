/*
 * Holds the current language and a dictionary of raw strings. The language starts as the system
 * language, taken from the environment or passed in. ParseData hands text to the installed parser
 * together with this object, and the parser fills the dictionary through AddRawString.
 */
#include "platform/framework/localization/Localization.h"

#include <cstdlib>
#include <exception>

#include "platform/core/Log.h"

namespace platform {

platform::Language Localization::LanguageFromEnvironment(
    const std::function<const char*(const char*)>& getEnvironment) {
  // The first variable that is set and not empty decides, even when it names no language
  // we know ("C"), as the C library would decide.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset: with LC_ALL empty and LANG "ko_KR.UTF-8" the result is
    // Korean, but LC_ALL "C" ends the search with Unspecified.
    const char* value = getEnvironment(name);
    if (value && *value) return LanguageFromLocale(value);
  }
  return platform::Language::Unspecified;
}

Localization::Localization()
    : Localization(LanguageFromEnvironment([](const char* name) { return std::getenv(name); })) {}

Localization::Localization(platform::Language systemLanguage)
    : m_SystemLanguage(systemLanguage), m_Language(systemLanguage) {}

bool Localization::ParseData(const std::string& text, const UserData& userData) {
  if (!m_Parser) {
    Log::Error("Localization: no dictionary parser is set; the dictionary is not read.");
    return false;
  }
  try {
    return m_Parser(*this, text, userData);
  } catch (const std::exception& error) {
    // Strings the parser added before it threw stay in the dictionary; nothing is rolled back.
    Log::Warning("Localization: the dictionary parser failed: {}", error.what());
    return false;
  }
}

bool Localization::AddRawString(std::string_view key, std::string_view value) {
  if (key.empty() || m_RawStrings.count(key)) return false;
  m_RawStrings.emplace(std::string(key), std::string(value));
  return true;
}

// A key stored with an empty value looks the same as a missing one here; HasRawString tells them
// apart.
std::string Localization::GetRawString(std::string_view key) const {
  const auto it = m_RawStrings.find(key);
  return it == m_RawStrings.end() ? std::string() : it->second;
}

bool Localization::RemoveRawString(std::string_view key) {
  const auto it = m_RawStrings.find(key);
  if (it == m_RawStrings.end()) return false;
  m_RawStrings.erase(it);
  return true;
}

}  // namespace platform
