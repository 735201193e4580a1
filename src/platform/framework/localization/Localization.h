#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/framework/localization/Language.h"

namespace platform {

/// The current language and the raw strings of the loaded dictionaries. The dictionary
/// format belongs to the game, which sets the parser that ParseData hands texts to.
class Localization {
 public:
  /// Reads a dictionary text and adds its strings (through AddRawString); false when the
  /// text is unusable.
  using DataParser = std::function<bool(Localization& localization, const std::string& text,
                                        const UserData& userData)>;

  /// The system language comes from the environment (LC_ALL, else LC_MESSAGES, else LANG).
  Localization();
  /// For platforms that know the system language otherwise (the browser), and for tests.
  explicit Localization(platform::Language systemLanguage);

  /// The language in use; the system language until SetLanguage.
  platform::Language Language() const { return m_Language; }
  void SetLanguage(platform::Language language) { m_Language = language; }
  platform::Language SystemLanguage() const { return m_SystemLanguage; }

  void SetDataParser(DataParser parser) { m_Parser = std::move(parser); }
  /// Hands the text to the parser; false (logged) when none is set, when it refuses the
  /// text or when it throws.
  bool ParseData(const std::string& text, const UserData& userData = {});

  /// False for an empty key or one that is there already (the first value stays).
  bool AddRawString(std::string_view key, std::string_view value);
  bool HasRawString(std::string_view key) const { return m_RawStrings.count(key) != 0; }
  /// The value, or empty text for a key that is not there.
  std::string GetRawString(std::string_view key) const;
  bool RemoveRawString(std::string_view key);
  void Clear() { m_RawStrings.clear(); }
  std::size_t RawStringCount() const { return m_RawStrings.size(); }

  /// The language of the process environment, by the usual POSIX precedence; the
  /// lookup is injectable for tests.
  static platform::Language LanguageFromEnvironment(
      const std::function<const char*(const char*)>& getEnvironment);

 private:
  platform::Language m_SystemLanguage;
  platform::Language m_Language;
  DataParser m_Parser;
  std::map<std::string, std::string, std::less<>> m_RawStrings;
};

}  // namespace platform
