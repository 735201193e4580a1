/*
 * Covers how a language is chosen and how texts are stored and loaded. Language names and locale
 * strings are turned into enum values, the environment variables are ranked to find the system
 * language, and the string table is filled either key by key or through a parser the game
 * supplies. The parser gets the table as its target, so what it adds obeys the same rules on empty
 * and duplicate keys as a direct call.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/framework/localization/Localization.h"

namespace platform {
namespace {

TEST(Language, NamesRoundTripAndUnknownNamesDoNotParse) {
  // Walks the enum by number from 0 to Polish, so the values must have no gaps, and a language
  // placed after Polish would go untested.
  for (int i = 0; i <= static_cast<int>(Language::Polish); ++i) {
    const auto language = static_cast<Language>(i);
    EXPECT_EQ(LanguageFromName(ToName(language)), language) << ToName(language);
  }
  EXPECT_EQ(LanguageFromName("Korean"), Language::Korean);
  EXPECT_EQ(ToName(Language::ChineseTraditional), "ChineseTraditional");
  // Names match by exact case, and a failed lookup gives no value rather than Unspecified.
  EXPECT_EQ(LanguageFromName("korean"), std::nullopt);
  EXPECT_EQ(LanguageFromName(""), std::nullopt);
  EXPECT_EQ(LanguageFromName("Klingon"), std::nullopt);
}

TEST(Language, LocaleStringsGiveTheirLanguage) {
  // The encoding after "." and the modifier after "@" do not affect the result. The region decides
  // for Chinese and Portuguese: TW and HK give the traditional script, while a bare "zh" gives the
  // simplified one.
  const std::pair<const char*, Language> cases[] = {
      {"ko_KR.UTF-8", Language::Korean},
      {"en_US", Language::English},
      {"en", Language::English},
      {"zh_CN.UTF-8", Language::ChineseSimplified},
      {"zh_TW.UTF-8", Language::ChineseTraditional},
      {"zh_HK", Language::ChineseTraditional},
      {"zh-Hant-TW", Language::ChineseTraditional},
      {"zh", Language::ChineseSimplified},
      {"ja_JP.eucJP", Language::Japanese},
      {"de_DE@euro", Language::German},
      {"pt_BR", Language::Portuguese},
      {"pt_PT", Language::PortuguesePortugal},
      {"C", Language::Unspecified},
      {"POSIX", Language::Unspecified},
      {"C.UTF-8", Language::Unspecified},
      {"", Language::Unspecified},
      {"xx_YY", Language::Unspecified},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
}

TEST(Localization, SystemLanguageFollowsTheUsualLocaleVariables) {
  std::map<std::string, std::string> environment;
  // Answers as getenv does, with null for an unset name. The pointer leads into the map's string,
  // so it is good only until that entry changes.
  const auto lookup = [&](const char* name) -> const char* {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Unspecified);
  // Variables are added from the weakest to the strongest: LC_ALL beats LC_MESSAGES, which beats
  // LANG. The result therefore moves from French to Japanese to Korean, while an empty LC_ALL
  // leaves the choice to the next in rank.
  environment["LANG"] = "fr_FR.UTF-8";
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::French);
  environment["LC_MESSAGES"] = "ja_JP.UTF-8";
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Japanese);
  environment["LC_ALL"] = "";  // empty counts as unset
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Japanese);
  environment["LC_ALL"] = "ko_KR";
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Korean);

  Localization localization(Language::Korean);
  EXPECT_EQ(localization.SystemLanguage(), Language::Korean);
  EXPECT_EQ(localization.Language(), Language::Korean);
  // Changes the current language alone; the system language stays as it was given to the
  // constructor.
  localization.SetLanguage(Language::English);
  EXPECT_EQ(localization.Language(), Language::English);
  EXPECT_EQ(localization.SystemLanguage(), Language::Korean);
}

TEST(Localization, RawStringsRefuseEmptyAndDuplicateKeys) {
  Localization localization(Language::English);
  EXPECT_TRUE(localization.AddRawString("Game.Title", "Seat Shuffle"));
  // An empty value is allowed although an empty key is not. HasRawString is needed to tell such an
  // entry from a missing one, as a missing key also reads as "".
  EXPECT_TRUE(localization.AddRawString("Empty.Value", ""));
  EXPECT_FALSE(localization.AddRawString("", "x"));
  EXPECT_FALSE(localization.AddRawString("Game.Title", "Other"));
  EXPECT_EQ(localization.GetRawString("Game.Title"), "Seat Shuffle");
  EXPECT_TRUE(localization.HasRawString("Empty.Value"));
  EXPECT_FALSE(localization.HasRawString("Missing"));
  EXPECT_EQ(localization.GetRawString("Missing"), "");
  EXPECT_TRUE(localization.RemoveRawString("Game.Title"));
  EXPECT_FALSE(localization.RemoveRawString("Game.Title"));
  EXPECT_TRUE(localization.AddRawString("Game.Title", "Again"));
  localization.Clear();
  EXPECT_EQ(localization.RawStringCount(), 0u);
}

TEST(Localization, ParseDataHandsTheTextToTheGamesParser) {
  Localization localization(Language::English);
  // Keeps the provoked errors off the console; the sink still receives them.
  Log::SetConsoleEnabled(false);
  CapturingLogSink sink;
  EXPECT_FALSE(localization.ParseData("Key=Value"));  // no parser yet
  EXPECT_EQ(sink.Messages(LogLevel::Error).size(), 1u);

  const auto userData = Box(3);
  UserData seen;
  localization.SetDataParser(
      [&](Localization& target, const std::string& text, const UserData& data) {
        seen = data;
        // Splits at the first "=", so "Key=Value" stores "Value" under "Key". The result of the
        // add is passed on, which is why a second text for the same key makes ParseData return
        // false.
        const auto equals = text.find('=');
        if (equals == std::string::npos) return false;
        if (text == "throw=") throw std::runtime_error("bad dictionary");
        return target.AddRawString(text.substr(0, equals), text.substr(equals + 1));
      });
  EXPECT_TRUE(localization.ParseData("Key=Value", userData));
  EXPECT_EQ(seen, userData);
  EXPECT_EQ(localization.GetRawString("Key"), "Value");
  EXPECT_FALSE(localization.ParseData("Key=Again"));
  EXPECT_FALSE(localization.ParseData("no separator"));
  // The parser's exception must not escape: it becomes a false result and a warning that carries
  // its message.
  EXPECT_FALSE(localization.ParseData("throw="));
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(sink.ContainsFragment(LogLevel::Warning, "bad dictionary"));
}

}  // namespace
}  // namespace platform
