/*
 * Checks how a parsed JSON value reads as an int, bool, float or text. The conversions return an
 * optional, so a value that does not fit the wanted kind gives nullopt and stays distinct from a
 * real 0 or false.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/framework/settings/StoredValue.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// A stored value (as the file holds it) and how it reads as each kind.
struct ReadCase {
  const char* stored;
  std::optional<int> asInt;
  std::optional<bool> asBool;
  std::optional<float> asFloat;
};

TEST(StoredValue, ReadsAnotherKindOnlyWhereItMeansOneValue) {
  // The kinds are judged separately: 99999999999 is too big for an int but still reads as true and
  // as a float, while 0.5 reads only as a float.
  const ReadCase cases[] = {
      {"777", 777, true, 777.0f},
      {"\"777\"", 777, true, 777.0f},
      {"777.0", 777, true, 777.0f},
      {"\"777.0\"", 777, true, 777.0f},
      {"\" -12 \"", -12, true, -12.0f},
      {"0", 0, false, 0.0f},
      {"\"1\"", 1, true, 1.0f},
      {"1.0", 1, true, 1.0f},
      {"0.0", 0, false, 0.0f},
      {"\"true\"", std::nullopt, true, std::nullopt},
      {"\"false\"", std::nullopt, false, std::nullopt},
      {"0.5", std::nullopt, std::nullopt, 0.5f},
      {"\"0.3\"", std::nullopt, std::nullopt, 0.3f},
      {"1e3", 1000, true, 1000.0f},
      {"\"abc\"", std::nullopt, std::nullopt, std::nullopt},
      {"\"\"", std::nullopt, std::nullopt, std::nullopt},
      {"\"12abc\"", std::nullopt, std::nullopt, std::nullopt},
      {"\"0x10\"", std::nullopt, std::nullopt, std::nullopt},
      {"\"[1]\"", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999", std::nullopt, true, 99999999999.0f},
      {"2147483648.0", std::nullopt, std::nullopt, 2147483648.0f},
      {"-2147483648", -2147483648, true, -2147483648.0f},
      {"1e300", std::nullopt, std::nullopt, std::nullopt},
      {"\"1e300\"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.stored);
    // Parsing removes the outer quotes, so the quoted cases reach the conversions as JSON strings.
    const Json value = Json::parse(c.stored);
    EXPECT_EQ(StoredInt(value), c.asInt);
    EXPECT_EQ(StoredBool(value), c.asBool);
    EXPECT_EQ(StoredFloat(value), c.asFloat);
  }
}

// The conversion goes one way: the text "777" reads as an int, but the number 777 does not read as
// text.
TEST(StoredValue, OnlyATextReadsAsText) {
  EXPECT_EQ(StoredString(Json("Korean")), "Korean");
  EXPECT_EQ(StoredString(Json("777")), "777");
  EXPECT_EQ(StoredString(Json(777)), std::nullopt);
  EXPECT_EQ(StoredString(Json(0.5)), std::nullopt);
}

}  // namespace
}  // namespace platform
