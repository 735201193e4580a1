/*
 * Converts between languages, their stored names and POSIX locale strings by linear search in two
 * constant tables. Names must match exactly, while locale codes ignore ASCII case. Chinese and
 * European Portuguese depend on the territory or script, so LanguageFromLocale settles them before
 * it consults the code table.
 */
#include "platform/framework/localization/Language.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<Language, std::string_view>, 20> kNames = {{
    {Language::Unspecified, "Unspecified"},
    {Language::English, "English"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::Korean, "Korean"},
    {Language::Japanese, "Japanese"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Spanish, "Spanish"},
    {Language::Italian, "Italian"},
    {Language::Portuguese, "Portuguese"},
    {Language::PortuguesePortugal, "PortuguesePortugal"},
    {Language::Russian, "Russian"},
    {Language::Turkish, "Turkish"},
    {Language::Arabic, "Arabic"},
    {Language::Thai, "Thai"},
    {Language::Vietnamese, "Vietnamese"},
    {Language::Indonesian, "Indonesian"},
    {Language::Dutch, "Dutch"},
    {Language::Polish, "Polish"},
}};

// Has no "zh" entry because LanguageFromLocale decides Chinese beforehand. "in" is the former ISO
// 639 code for Indonesian, kept beside "id".
constexpr std::array<std::pair<std::string_view, Language>, 17> kCodes = {{
    {"en", Language::English},
    {"ko", Language::Korean},
    {"ja", Language::Japanese},
    {"fr", Language::French},
    {"de", Language::German},
    {"es", Language::Spanish},
    {"it", Language::Italian},
    {"pt", Language::Portuguese},
    {"ru", Language::Russian},
    {"tr", Language::Turkish},
    {"ar", Language::Arabic},
    {"th", Language::Thai},
    {"vi", Language::Vietnamese},
    {"id", Language::Indonesian},
    {"nl", Language::Dutch},
    {"pl", Language::Polish},
    {"in", Language::Indonesian},
}};

// Folds ASCII letters only, so the result doesn't depend on the C library's current locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

// "Unspecified" is itself in the table, so it yields Language::Unspecified rather than nullopt.
std::optional<Language> LanguageFromName(std::string_view name) {
  for (const auto& [language, languageName] : kNames)
    if (languageName == name) return language;
  return std::nullopt;
}

// The returned view refers to a string literal and stays valid for the whole run.
std::string_view ToName(Language language) {
  for (const auto& [known, name] : kNames)
    if (known == language) return name;
  return "Unspecified";
}

Language LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view withoutModifier = locale.substr(0, locale.find('@'));
  const std::string_view tag = withoutModifier.substr(0, withoutModifier.find('.'));
  // "ko_KR.UTF-8" has become "ko_KR" here and splits into code "ko" and rest "KR". Both separators
  // count, so "ko-KR" gives the same.
  const std::size_t separator = tag.find_first_of("_-");
  const std::string_view code = tag.substr(0, separator);
  // Without the npos check, separator + 1 would wrap to 0 and rest would repeat the whole tag; a
  // bare "pt" would then pass for "pt_PT".
  const std::string_view rest =
      separator == std::string_view::npos ? std::string_view() : tag.substr(separator + 1);

  if (EqualsIgnoringCase(code, "zh")) {
    // Compares only the start of rest, so "zh-Hant-HK" matches through "Hant", while "zh_Hans_HK"
    // matches none and counts as simplified.
    for (std::string_view traditional : {"TW", "HK", "MO", "Hant"}) {
      if (rest.size() >= traditional.size() &&
          EqualsIgnoringCase(rest.substr(0, traditional.size()), traditional))
        return Language::ChineseTraditional;
    }
    return Language::ChineseSimplified;
  }
  // Must come before the table search, whose "pt" entry gives plain Portuguese for "pt_BR" and a
  // bare "pt".
  if (EqualsIgnoringCase(code, "pt") && EqualsIgnoringCase(rest.substr(0, 2), "PT"))
    return Language::PortuguesePortugal;
  for (const auto& [known, language] : kCodes)
    if (EqualsIgnoringCase(code, known)) return language;
  return Language::Unspecified;
}

}  // namespace platform
