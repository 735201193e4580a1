/*
 * Checks two helpers of the simulation runner on fixed inputs: the JSON comparison that decides
 * whether an expected value holds, and the conversion between the pixels of a script and those of
 * the screen, in both directions.
 */
#include <gtest/gtest.h>

#include "app/sim/SimPointer.h"
#include "app/sim/SimRunner.h"

namespace game::sim {
namespace {

using Json = nlohmann::ordered_json;

TEST(SimRunner, ExpectedValuesCompareNumbersByValueAndEverythingElseExactly) {
  EXPECT_TRUE(SameJson(Json::parse("20.0"), Json::parse("20")));
  // 0.1f widened to double is about 0.1000000015, so numbers have to match within float precision,
  // while 19.983 against 20 must still differ.
  EXPECT_TRUE(SameJson(Json(static_cast<double>(0.1f)), Json::parse("0.1")));
  EXPECT_FALSE(SameJson(Json::parse("19.983"), Json::parse("20")));
  EXPECT_TRUE(SameJson(Json::parse(R"([{"id": 1, "name": "MainForm"}])"),
                       Json::parse(R"([{"name": "MainForm", "id": 1.0}])")));
  EXPECT_FALSE(SameJson(Json::parse(R"([{"id": 1, "name": "MainForm"}])"),
                        Json::parse(R"([{"id": 1, "name": "MainForm"}, {"id": 3}])")));
  EXPECT_FALSE(SameJson(Json::parse(R"({"id": 1, "extra": 2})"), Json::parse(R"({"id": 1})")));
  EXPECT_FALSE(SameJson(Json::parse("1"), Json::parse("true")));
  EXPECT_FALSE(SameJson(Json::parse("\"1\""), Json::parse("1")));
  EXPECT_TRUE(SameJson(Json::parse("null"), Json::parse("null")));
}

TEST(SimRunner, ScriptPixelsCountFromTheTopLeftAndTheGameFromTheBottomLeft) {
  const platform::Vec2 corner = ScriptToScreen(0.0f, 0.0f, 1080, 1920);
  EXPECT_FLOAT_EQ(corner.x, 0.0f);
  EXPECT_FLOAT_EQ(corner.y, 1920.0f);
  const platform::Vec2 button = ScriptToScreen(540.0f, 1700.0f, 1080, 1920);
  // The screen has the reference size here, so only the flip acts: 1920 - 1700 = 220.
  EXPECT_FLOAT_EQ(button.y, 220.0f);
  // Another screen size scales the reference pixels.
  const platform::Vec2 half = ScriptToScreen(540.0f, 480.0f, 540, 960);
  // Both axes scale by 540 / 1080 = 0.5: x is 270, and y is 240 from the top, thus 960 - 240 = 720
  // from the bottom.
  EXPECT_FLOAT_EQ(half.x, 270.0f);
  EXPECT_FLOAT_EQ(half.y, 720.0f);
  const platform::Vec2 back = ScreenToScript(half, 540, 960);
  EXPECT_FLOAT_EQ(back.x, 540.0f);
  EXPECT_FLOAT_EQ(back.y, 480.0f);
}

}  // namespace
}  // namespace game::sim
