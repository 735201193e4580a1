/*
 * Tests how a language is chosen and how its texts are stored, then the nesting check for XML. A
 * language comes from an enum name, a locale string or the environment's variables; a Localization
 * starts with it and holds key and value pairs that a parser supplied by the game fills in. The
 * XML check needs only the text and a limit, and is tested from both sides of that limit.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/framework/localization/Localization.h"
#include "platform/framework/localization/XmlNesting.h"

namespace platform {
namespace {

// The loop covers the values from 0 to Polish, so a language added after Polish needs a new end
// here. Parsing a name is case-sensitive.
TEST(Language, NamesRoundTripAndUnknownNamesDoNotParse) {
  for (int i = 0; i <= static_cast<int>(Language::Polish); ++i) {
    const auto language = static_cast<Language>(i);
    EXPECT_EQ(LanguageFromName(ToName(language)), language) << ToName(language);
  }
  EXPECT_EQ(LanguageFromName("Korean"), Language::Korean);
  EXPECT_EQ(ToName(Language::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(LanguageFromName("korean"), std::nullopt);
  EXPECT_EQ(LanguageFromName(""), std::nullopt);
  EXPECT_EQ(LanguageFromName("Klingon"), std::nullopt);
}

TEST(Language, LocaleStringsGiveTheirLanguage) {
  // The encoding after '.' and the modifier after '@' do not count, and '-' separates as well as
  // '_'. The region matters in the Chinese and Portuguese cases: TW and HK give the traditional
  // script, while a bare "zh" gives the simplified one.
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
  // Stands in for getenv, with null for an unset variable, so the test neither reads nor changes
  // the real environment. The variables are added from the weakest to the strongest: LANG,
  // LC_MESSAGES, LC_ALL.
  const auto lookup = [&](const char* name) -> const char* {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Unspecified);
  environment["LANG"] = "fr_FR.UTF-8";
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::French);
  environment["LC_MESSAGES"] = "ja_JP.UTF-8";
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Japanese);
  environment["LC_ALL"] = "";  // empty counts as unset
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Japanese);
  environment["LC_ALL"] = "ko_KR";
  EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), Language::Korean);

  // The constructor's language becomes both the system's and the current one; SetLanguage changes
  // only the current one.
  Localization localization(Language::Korean);
  EXPECT_EQ(localization.SystemLanguage(), Language::Korean);
  EXPECT_EQ(localization.Language(), Language::Korean);
  localization.SetLanguage(Language::English);
  EXPECT_EQ(localization.Language(), Language::English);
  EXPECT_EQ(localization.SystemLanguage(), Language::Korean);
}

// A refused duplicate leaves the first value in place, and removing a key frees it for a new
// value. An empty value is allowed, but a missing key also reads as "", so only HasRawString tells
// the two apart.
TEST(Localization, RawStringsRefuseEmptyAndDuplicateKeys) {
  Localization localization(Language::English);
  EXPECT_TRUE(localization.AddRawString("Game.Title", "Seat Shuffle"));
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
  Log::SetConsoleEnabled(false);
  CapturingLogSink sink;
  EXPECT_FALSE(localization.ParseData("Key=Value"));  // no parser yet
  EXPECT_EQ(sink.Messages(LogLevel::Error).size(), 1u);

  const auto userData = Box(3);
  UserData seen;
  // The parser's result is ParseData's result. It notes the user data before it can return or
  // throw, so each call that reaches it overwrites the last.
  localization.SetDataParser(
      [&](Localization& target, const std::string& text, const UserData& data) {
        seen = data;
        const auto equals = text.find('=');
        if (equals == std::string::npos) return false;
        // The text has a '=' so that it passes the separator check and reaches the throw.
        if (text == "throw=") throw std::runtime_error("bad dictionary");
        return target.AddRawString(text.substr(0, equals), text.substr(equals + 1));
      });
  EXPECT_TRUE(localization.ParseData("Key=Value", userData));
  // Checked before the next ParseData, which passes no user data and would replace what was seen.
  EXPECT_EQ(seen, userData);
  EXPECT_EQ(localization.GetRawString("Key"), "Value");
  // Fails because AddRawString refuses the key a second time. An exception, two calls on, must
  // also end as false, with its message in a warning, and not leave ParseData.
  EXPECT_FALSE(localization.ParseData("Key=Again"));
  EXPECT_FALSE(localization.ParseData("no separator"));
  EXPECT_FALSE(localization.ParseData("throw="));
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(sink.ContainsFragment(LogLevel::Warning, "bad dictionary"));
}

}  // namespace
}  // namespace platform

TEST(XmlNesting, CountsTheElementLevelsAnXmlParserRecursesThrough) {
  struct Case {
    std::string text;
    int deepest;  // the element levels the text opens
  };
  // The NUL case gives its length, 3 + 1 + 9 = 13 bytes, because a string built from the bare
  // literal would end at the NUL. In the DOCTYPE case the only element closes itself, so no level
  // is opened.
  const Case cases[] = {
      {"<a><b><c>text</c></b></a>", 3},
      {"<a><b/><b /><b></b><b/></a>", 2},  // siblings and self-closing tags add no level
      {"<a>x<b>y</b>z<b>w</b></a>", 2},
      {"<?xml version='1.0'?><!-- <b><b><b> --><a><![CDATA[<b><b><b>]]><?pi <b><b> ?></a>", 1},
      {"<!DOCTYPE a [<!ENTITY e '<b><b>'>]><a/>", 0},
      {"<a k='<b><b>' v=\"/>\"><b></b></a>", 2},  // quoted values hold no tags
      {"<a\"><b><b></b></b></a\">", 3},           // a quote inside a name opens no value
      {"<!-->--><a></a>", 1},                     // the comment ends after its opener
      {"\xEF\xBB\xBF<a><b></b></a>", 2},
      {std::string("<a>\0<b><b><b>", 13), 1},  // the text ends at its first NUL byte
      {"<a><b>", 2},                           // unclosed: levels opened still count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The two checks together fix the depth exactly: for three levels, a limit of 3 holds and a
    // limit of 2 is exceeded. At depth 0 there is no lower limit to try.
    EXPECT_FALSE(platform::XmlNestsDeeperThan(c.text, c.deepest));
    if (c.deepest > 0) {
      EXPECT_TRUE(platform::XmlNestsDeeperThan(c.text, c.deepest - 1));
    }
  }
  // 50000 levels without one closing tag; the limit in use must lie below that.
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += "<a>";
  EXPECT_TRUE(platform::XmlNestsDeeperThan(deep, platform::kMaxXmlDepth));
}
