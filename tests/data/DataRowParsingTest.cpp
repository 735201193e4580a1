/*
 * Checks the helpers that turn one tab-separated line into columns and one cell into an int, float
 * or bool. The row classes build on them: SplitDataRow cuts the line, then GetColumn or a Parse
 * function picks a column by its index from 0. Bad input ends in a DataRowError that carries the
 * column and a message quoting the cell.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "platform/framework/datatable/DataRowParsing.h"

namespace platform {
namespace {

TEST(DataRowParsing, SplitKeepsEveryEmptyColumn) {
  // A line with n tabs gives n + 1 columns, so three tabs give four and an empty line gives one
  // empty column.
  EXPECT_EQ(SplitDataRow("\t7\t\tBus07"), (DataRowColumns{"", "7", "", "Bus07"}));
  EXPECT_EQ(SplitDataRow(""), (DataRowColumns{""}));
  EXPECT_EQ(SplitDataRow("\t\t"), (DataRowColumns{"", "", ""}));
  EXPECT_EQ(SplitDataRow("a b\tc"), (DataRowColumns{"a b", "c"}));
}

TEST(DataRowParsing, MissingColumnNamesTheColumnAndTheLineLength) {
  const DataRowColumns columns = SplitDataRow("\t7\t");
  // Two tabs make columns 0 to 2: the last is present but empty, while 3 does not exist and
  // throws.
  EXPECT_EQ(GetColumn(columns, 2), "");
  try {
    GetColumn(columns, 3);
    FAIL() << "no error";
  } catch (const DataRowError& error) {
    EXPECT_EQ(error.Column(), 3);
    EXPECT_STREQ(error.what(), "the column is missing (the line has 3 columns)");
  }
  EXPECT_THROW(GetColumn(columns, -1), DataRowError);
  EXPECT_THROW(ParseInt(columns, 5), DataRowError);
}

TEST(DataRowParsing, IntegersParseOrNameTheBadCell) {
  EXPECT_EQ(ParseInt("7", 1), 7);
  EXPECT_EQ(ParseInt("-12", 1), -12);
  EXPECT_EQ(ParseInt("+3", 1), 3);
  EXPECT_EQ(ParseInt(" 42 ", 1), 42);
  EXPECT_EQ(ParseInt("2147483647", 1), std::numeric_limits<int>::max());
  struct Bad {
    const char* cell;
    const char* message;
  };
  // The whole cell must be a number: "12x" and "1.5" are refused instead of being cut to 12 and 1,
  // and one sign at most is accepted.
  for (const Bad& bad : {Bad{"abc", "'abc' is not a number"}, Bad{"", "'' is not a number"},
                         Bad{"1.5", "'1.5' is not a number"}, Bad{"12x", "'12x' is not a number"},
                         Bad{"+", "'+' is not a number"}, Bad{"+-1", "'+-1' is not a number"},
                         Bad{"99999999999", "'99999999999' is out of range"}}) {
    try {
      ParseInt(bad.cell, 4);
      ADD_FAILURE() << bad.cell << " parsed";
    } catch (const DataRowError& error) {
      EXPECT_EQ(error.Column(), 4);
      EXPECT_STREQ(error.what(), bad.message);
    }
  }
}

TEST(DataRowParsing, DecimalsUseAPointWhateverTheLocale) {
  // A locale with a decimal comma, when the machine has one, must not change the result.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // Where this locale is not installed the call changes nothing, and the checks below run in the
  // current one.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_FLOAT_EQ(ParseFloat("1.5", 6), 1.5f);
  EXPECT_FLOAT_EQ(ParseFloat("-0.25", 6), -0.25f);
  EXPECT_FLOAT_EQ(ParseFloat("3", 6), 3.0f);
  EXPECT_FLOAT_EQ(ParseFloat("1e2", 6), 100.0f);
  EXPECT_FLOAT_EQ(ParseFloat("+.5", 6), 0.5f);
  EXPECT_THROW(ParseFloat("1,5", 6), DataRowError);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());
  // 1e99 is too large for a float and 1e-99 too small; both are errors, not infinity or zero.
  for (const char* bad : {"", "abc", "nan", "inf", "-infinity", "1e99", "1e-99", "0x10", ".", "-",
                          "1e", "e5", "1.5.2", "1.5f"}) {
    EXPECT_THROW(ParseFloat(bad, 6), DataRowError) << bad;
  }
}

TEST(DataRowParsing, BooleansIgnoreLetterCase) {
  EXPECT_TRUE(ParseBool("True", 5));
  EXPECT_TRUE(ParseBool("true", 5));
  EXPECT_TRUE(ParseBool("TRUE", 5));
  EXPECT_FALSE(ParseBool("False", 5));
  EXPECT_FALSE(ParseBool("fAlSe", 5));
  for (const char* bad : {"", "1", "0", "yes", "Truee"}) {
    EXPECT_THROW(ParseBool(bad, 5), DataRowError) << bad;
  }
  try {
    // The loop above already proves that "yes" throws; this part checks the message.
    ParseBool("yes", 5);
  } catch (const DataRowError& error) {
    EXPECT_STREQ(error.what(), "'yes' is not True or False");
  }
}

}  // namespace
}  // namespace platform
