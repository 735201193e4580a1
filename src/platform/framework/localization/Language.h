#pragma once

#include <optional>
#include <string_view>

namespace platform {

/// The languages the localisation facility knows by name. Unspecified means "none
/// chosen"; the names are the enumerators' own ("ChineseSimplified", "Korean").
enum class Language {
  Unspecified,
  English,
  ChineseSimplified,
  ChineseTraditional,
  Korean,
  Japanese,
  French,
  German,
  Spanish,
  Italian,
  Portuguese,
  PortuguesePortugal,
  Russian,
  Turkish,
  Arabic,
  Thai,
  Vietnamese,
  Indonesian,
  Dutch,
  Polish,
};

/// "Korean" → Language::Korean; nullopt for a name that is not a language (the match
/// is exact, as the names are stored by the game itself).
std::optional<Language> LanguageFromName(std::string_view name);
/// The language's name; "Unspecified" for Unspecified.
std::string_view ToName(Language language);

/// The language of a POSIX locale string such as "ko_KR.UTF-8", "zh_TW" or "pt_BR";
/// Unspecified for "C", "POSIX", empty or unknown codes. Chinese counts as traditional
/// for Taiwan, Hong Kong and Macau (and the Hant script), simplified otherwise.
Language LanguageFromLocale(std::string_view locale);

}  // namespace platform
