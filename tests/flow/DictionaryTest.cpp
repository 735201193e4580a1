/*
 * Feeds XML texts to XmlLocalizationHelper::ParseDictionary and checks both the strings that reach
 * the Localization and the warnings that reach the log. The language given to the Localization
 * decides which Dictionary element is read. A refused text gives false and a warning. The last
 * argument tells where the text came from and may be null.
 */
#include <gtest/gtest.h>

#include "game/flow/BuiltinDataComponent.h"
#include "platform/core/Log.h"
#include "platform/framework/localization/Localization.h"
#include "platform/framework/localization/XmlNesting.h"

using game::XmlLocalizationHelper;
using platform::Language;

TEST(DictionaryParser, AddsTheStringsOfTheCurrentLanguageOnly) {
  platform::Localization localization(Language::Korean);
  const std::string text = R"(<Dictionaries>
    <Dictionary Language="English"><String Key="Hello" Value="Hello" /></Dictionary>
    <Dictionary Language="Korean"><String Key="Hello" Value="안녕" /><Other /><String Key="Bye" Value="잘가" /></Dictionary>
  </Dictionaries>)";
  EXPECT_TRUE(XmlLocalizationHelper::ParseDictionary(localization, text, nullptr));
  EXPECT_EQ(localization.GetRawString("Hello"), "안녕");
  EXPECT_EQ(localization.GetRawString("Bye"), "잘가");
  // Two entries show that the English element was passed over and that the unknown element between
  // the Korean strings neither counted nor stopped the parse.
  EXPECT_EQ(localization.RawStringCount(), 2u);
}

TEST(DictionaryParser, RefusesADuplicateKeyWithItsWarning) {
  // The sink has to exist before the parse, since the warning is read back from it afterwards.
  platform::CapturingLogSink log;
  platform::Localization localization(Language::English);
  const std::string text = R"(<Dictionaries><Dictionary Language="English">
    <String Key="A" Value="1" /><String Key="A" Value="2" /></Dictionary></Dictionaries>)";
  EXPECT_FALSE(XmlLocalizationHelper::ParseDictionary(localization, text, nullptr));
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Warning,
                   "Can not add raw string with key 'A' which may be invalid or duplicate."));
  // The first value wins, and it stays in place although the parse as a whole failed.
  EXPECT_EQ(localization.GetRawString("A"), "1");
}

TEST(DictionaryParser, RefusesMalformedDocumentsWithTheParseWarning) {
  // The four texts fail in different ways: elements left open, no XML at all, the wrong root
  // element, and a String without its Value.
  for (const char* text :
       {"<Dictionaries><Dictionary Language=\"English\">", "not xml at all", "<Other />",
        "<Dictionaries><Dictionary Language=\"English\"><String Key=\"A\" "
        "/></Dictionary></Dictionaries>"}) {
    platform::CapturingLogSink log;
    platform::Localization localization(Language::English);
    EXPECT_FALSE(XmlLocalizationHelper::ParseDictionary(localization, text, nullptr)) << text;
    EXPECT_TRUE(log.ContainsFragment(platform::LogLevel::Warning, "Can not parse dictionary '"))
        << text;
  }
}

TEST(DictionaryParser, RefusesElementsNestedPastTheLimitNamingTheFileAndQuotingItShort) {
  std::string text = R"(<Dictionaries><Dictionary Language="English">)";
  // None of these elements is closed, so the text is malformed as well as deep. The single warning
  // expected below must still be the one about nesting, so the depth limit has to apply before the
  // missing end tags are noticed.
  for (int i = 0; i < 50000; ++i) text += "<String>";
  platform::CapturingLogSink log;
  platform::Localization localization(Language::English);
  const auto source = std::make_shared<game::DictionarySource>("Localization/Deep.xml");
  EXPECT_FALSE(XmlLocalizationHelper::ParseDictionary(localization, text, source));
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& warning = lines[0].message;
  EXPECT_NE(warning.find("dictionary 'Localization/Deep.xml' nests its elements deeper than " +
                         std::to_string(platform::kMaxXmlDepth) + " levels"),
            std::string::npos)
      << warning;
  // The elements alone make 400,000 characters, so quoting the text whole would flood the log.
  EXPECT_LT(warning.size(), 400u) << "the text is quoted short, not whole";
  EXPECT_EQ(localization.RawStringCount(), 0u);
}
