// The guide's caption placement and its table of topics against the shipped dictionary.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/flow/BuiltinDataComponent.h"
#include "game/ui/GuidanceTopics.h"
#include "game/ui/GuidePlacement.h"
#include "platform/framework/localization/Localization.h"
#include "support/RepoPaths.h"

namespace game {
namespace {

// A 1000-pixel-high screen: the HUD's bars leave 200 … 850 free; captions are 60 high and
// keep 10 from what they sit next to.
CaptionLayout Layout(ScreenSpan board, std::optional<ScreenSpan> move,
                     std::optional<ScreenSpan> button = std::nullopt) {
  // The fields are caption height, gap, free span, bus, move and button, in that order. Positions
  // grow upwards, so 850 is where the top bar begins.
  return {60.0f, 10.0f, {200.0f, 850.0f}, board, move, button};
}

TEST(GuidePlacement, TheCaptionTakesTheFirstPlaceThatFitsAndLeavesTheMoveInSight) {
  const ScreenSpan screen{0.0f, 1000.0f};
  struct Case {
    const char* name;
    CaptionLayout layout;
    std::optional<ScreenSpan> expected;
  };
  // In the first case the bus ends at 700, so a gap of 10 puts the caption at 710 to 770, under
  // the limit of 850. In the second, above would mean 810 to 870, which is too high, so it goes
  // below: 300 - 10 = 290 is its top and 230 its bottom. On a full bus neither side fits, and the
  // same sums are made from the move's cells instead.
  const Case cases[] = {
      {"above the bus when there is room", Layout({300, 700}, ScreenSpan{400, 500}),
       ScreenSpan{710, 770}},
      {"below the bus when the top bar leaves no room", Layout({300, 800}, ScreenSpan{400, 500}),
       ScreenSpan{230, 290}},
      // The bus fills the free span: the caption sits over the bus's far half, away from the
      // cells the move needs.
      {"beside the move's cells on a full bus", Layout({210, 840}, ScreenSpan{600, 700}),
       ScreenSpan{710, 770}},
      {"below the move's cells when they reach the top", Layout({210, 840}, ScreenSpan{600, 840}),
       ScreenSpan{530, 590}},
      {"above the button it points at",
       Layout({300, 700}, ScreenSpan{400, 500}, ScreenSpan{40, 200}), ScreenSpan{210, 270}},
      {"no place at all: it waits", Layout({0, 1000}, ScreenSpan{0, 1000}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ScreenSpan> place = PlaceCaption(c.layout, screen);
    // Once presence matches, an empty place means that none was expected, so after the continue
    // both optionals hold a value.
    ASSERT_EQ(place.has_value(), c.expected.has_value());
    if (!place) continue;
    EXPECT_FLOAT_EQ(place->low, c.expected->low);
    EXPECT_FLOAT_EQ(place->high, c.expected->high);
    if (c.layout.move) {
      // Checked apart from the numbers, so a new case whose expected span covers the move fails as
      // well.
      EXPECT_FALSE(place->Overlaps(*c.layout.move));
    }
  }
}

TEST(GuideTopics, EachTopicHasItsOwnKeyAndATextInEveryLanguage) {
  std::ifstream file(test_support::RepoRoot() /
                     "Assets/GameMain/Localization/BuiltinDictionary.xml");
  ASSERT_TRUE(file) << "the shipped dictionary";
  std::stringstream text;
  // The file is read once into memory and parsed again for each language.
  text << file.rdbuf();
  std::set<std::string_view> keys;
  for (const GuideTopicInfo& info : GuideTopics()) {
    // insert reports false for a key already in the set, so two topics sharing one stored setting
    // fail here.
    EXPECT_TRUE(keys.insert(info.settingKey).second) << info.settingKey;
    EXPECT_TRUE(info.settingKey.starts_with("Setting.")) << info.settingKey;
  }
  for (const platform::Language language :
       {platform::Language::English, platform::Language::ChineseSimplified,
        platform::Language::ChineseTraditional, platform::Language::Korean}) {
    // A new object for each language keeps texts parsed for one from hiding a gap in the next.
    platform::Localization localization(language);
    localization.SetLanguage(language);
    ASSERT_TRUE(XmlLocalizationHelper::ParseDictionary(localization, text.str(), {}));
    for (const GuideTopicInfo& info : GuideTopics())
      EXPECT_FALSE(localization.GetRawString(info.textKey).empty())
          << info.textKey << " in " << platform::ToName(language);
  }
}

// Levels 8 and 16 are also where the freeze and the extra column open with their free use. The
// last line tries level 0, gaps between topics and levels past 16, where the result must test as
// false.
TEST(GuideTopics, TheLevelsBringTheirTopicsAndTheOthersNone) {
  EXPECT_EQ(LevelGuideTopic(1), GuideTopic::DragSeat);
  EXPECT_EQ(LevelGuideTopic(8), GuideTopic::Freeze);
  EXPECT_EQ(LevelGuideTopic(16), GuideTopic::Extra);
  for (const int level : {0, 4, 6, 17, 50}) EXPECT_FALSE(LevelGuideTopic(level)) << level;
}

}  // namespace
}  // namespace game
