/*
 * Runs scripts through ParseScript and single lines through ParseLine, and checks the command each
 * line becomes or the ScriptError it raises. A parsed line carries its line number, its text and a
 * variant holding one command type; std::get throws when the variant holds another type, so
 * reading a field also checks the kind of command. Broken lines are tried one by one in a table,
 * each inside an otherwise valid script.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/sim/SimScript.h"

namespace game::sim {
namespace {

TEST(SimScript, ReadsEveryCommandWithItsArguments) {
  const auto lines = ParseScript(
      "# a whole-line comment\n"
      "frames 3\n"
      "seconds 1.5   # a trailing comment\n"
      "\n"
      "until procedure ProcedureMain\n"
      "until form WinForm max 12\n"
      "until idle\n"
      "press 540 1700\n"
      "move 10.5 20\n"
      "release\n"
      "tap 0 1920\n"
      "click OnBtnStartClick\n"
      "click MainForm/btnStart\n"
      "drag 7 9 via 8 13 14\n"
      "clock +1800\n"
      "clock -60\n"
      "set Setting.Coin 900\n"
      "set Setting.SoundMuted true\n"
      "set Setting.MusicVolume 0.5\n"
      "set Setting.NextHeartTime \"2026/01/01 11:00:00\"\n"
      "state\n"
      "expect /forms/0/name \"MainForm\"\n"
      "expect /grid null\n"
      "expect /queue1 [1, 2, \"#\"]\n"
      "repress 30 40\n");
  // The script has 25 lines; the whole-line comment and the blank line yield no entry, which
  // leaves 23. The check is an ASSERT because the indexing below would run past the end of a
  // shorter list.
  ASSERT_EQ(lines.size(), 23u);

  EXPECT_EQ(lines[0].line, 2);
  EXPECT_EQ(std::get<FramesCommand>(lines[0].command).count, 3);
  EXPECT_DOUBLE_EQ(std::get<SecondsCommand>(lines[1].command).seconds, 1.5);
  // The kept text ends before the trailing comment and the spaces in front of it.
  EXPECT_EQ(lines[1].text, "seconds 1.5");
  EXPECT_EQ(lines[2].line, 5);

  const auto& procedure = std::get<UntilCommand>(lines[2].command);
  EXPECT_EQ(procedure.kind, UntilCommand::Kind::Procedure);
  EXPECT_EQ(procedure.name, "ProcedureMain");
  // Without a max clause the wait takes the default limit; the form line below sets its own with
  // max 12.
  EXPECT_DOUBLE_EQ(procedure.maxSeconds, kDefaultUntilSeconds);
  const auto& form = std::get<UntilCommand>(lines[3].command);
  EXPECT_EQ(form.kind, UntilCommand::Kind::Form);
  EXPECT_EQ(form.formId, 6);
  EXPECT_DOUBLE_EQ(form.maxSeconds, 12.0);
  EXPECT_EQ(std::get<UntilCommand>(lines[4].command).kind, UntilCommand::Kind::Idle);

  const auto& press = std::get<PointerCommand>(lines[5].command);
  EXPECT_EQ(press.kind, PointerCommand::Kind::Press);
  EXPECT_FLOAT_EQ(press.x, 540.0f);
  EXPECT_FLOAT_EQ(press.y, 1700.0f);
  EXPECT_EQ(std::get<PointerCommand>(lines[6].command).kind, PointerCommand::Kind::Move);
  EXPECT_FLOAT_EQ(std::get<PointerCommand>(lines[6].command).x, 10.5f);
  EXPECT_EQ(std::get<PointerCommand>(lines[7].command).kind, PointerCommand::Kind::Release);
  EXPECT_EQ(std::get<PointerCommand>(lines[8].command).kind, PointerCommand::Kind::Tap);

  // A target with a slash is a path that starts with a form name; one without a slash is a bare
  // name.
  EXPECT_FALSE(std::get<ClickCommand>(lines[9].command).IsPath());
  EXPECT_TRUE(std::get<ClickCommand>(lines[10].command).IsPath());
  EXPECT_EQ(std::get<DragCommand>(lines[11].command).seatNumber, 7);
  EXPECT_EQ(std::get<DragCommand>(lines[11].command).areaIndex, 9);
  // The numbers after via keep their order. The extra parentheses stop the macro from splitting
  // its arguments at the commas inside the braces.
  EXPECT_EQ(std::get<DragCommand>(lines[11].command).via, (std::vector<int>{8, 13, 14}));
  // A clock command is a signed shift in seconds, so the minus of -60 must survive.
  EXPECT_DOUBLE_EQ(std::get<ClockCommand>(lines[12].command).seconds, 1800.0);
  EXPECT_DOUBLE_EQ(std::get<ClockCommand>(lines[13].command).seconds, -60.0);

  // The key decides how the word is read: Setting.Coin as a whole number, Setting.SoundMuted as
  // true or false, Setting.MusicVolume as a float. The quoted time loses its quotes but keeps the
  // space inside.
  EXPECT_EQ(std::get<SetCommand>(lines[14].command).value, SetCommand::Value(900));
  EXPECT_EQ(std::get<SetCommand>(lines[15].command).value, SetCommand::Value(true));
  EXPECT_EQ(std::get<SetCommand>(lines[16].command).value, SetCommand::Value(0.5f));
  EXPECT_EQ(std::get<SetCommand>(lines[17].command).value,
            SetCommand::Value(std::string("2026/01/01 11:00:00")));

  EXPECT_TRUE(std::holds_alternative<StateCommand>(lines[18].command));
  EXPECT_EQ(std::get<ExpectCommand>(lines[19].command).value, "MainForm");
  // A null written in the script is a value to compare with, not a missing argument.
  EXPECT_TRUE(std::get<ExpectCommand>(lines[20].command).value.is_null());
  // The # inside the JSON string does not start a comment, and the dump drops the spaces after the
  // commas.
  EXPECT_EQ(std::get<ExpectCommand>(lines[21].command).value.dump(), R"([1,2,"#"])");
  const auto& repress = std::get<PointerCommand>(lines[22].command);
  EXPECT_EQ(repress.kind, PointerCommand::Kind::Repress);
  EXPECT_FLOAT_EQ(repress.x, 30.0f);
  EXPECT_FLOAT_EQ(repress.y, 40.0f);
}

TEST(SimScript, DragGuideTakesTheMoveTheHandShowsAndTheGuideMarksAreKeys) {
  const auto drag = ParseLine("drag guide", 1);
  ASSERT_TRUE(drag.has_value());
  // The word guide stands in place of both numbers, and fromGuide tells this form from a drag with
  // a seat number and an area index.
  EXPECT_TRUE(std::get<DragCommand>(*drag).fromGuide);
  EXPECT_FALSE(std::get<DragCommand>(*ParseLine("drag 3 4", 1)).fromGuide);
  // This key goes on past GuideShown with the name of a guide, and its value is read as a whole
  // number.
  const auto mark = ParseLine("set Setting.GuideShown.Freeze 1", 1);
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(std::get<SetCommand>(*mark).value, SetCommand::Value(1));
}

// ProcedureGame without quotes is not valid JSON, yet it is taken as a string. The fallback is
// narrow: the table below has 4x and [1, refused as no JSON value.
TEST(SimScript, ExpectTakesABareWordAsText) {
  const auto command = ParseLine("expect /procedure ProcedureGame", 1);
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(std::get<ExpectCommand>(*command).value, "ProcedureGame");
}

struct BadLine {
  const char* line;
  const char* fragment;  // part of the message
};

class SimScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(SimScriptRejects, ALineThatIsNoCommandWithTheLineNumber) {
  const BadLine& bad = GetParam();
  const std::string script = std::string("frames 1\n# fine so far\n") + bad.line + "\nframes 1\n";
  try {
    ParseScript(script);
    FAIL() << "accepted: " << bad.line;
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.Line(), 3);
    const std::string message = error.what();
    // The number is given twice, through Line() and as the start of the message, and both must
    // agree.
    EXPECT_EQ(message.rfind("line 3: ", 0), 0u) << message;
    EXPECT_NE(message.find(bad.fragment), std::string::npos) << message;
  }
}

// Some cases sit close to accepted input. An x of 1081 is off the screen, while the script above
// taps at y = 1920, so the lower edge itself is allowed. A count of -1 is read as a number and
// fails on its range, but 2x is no number at all. The time without quotes breaks in two at its
// space, hence the advice to quote it.
INSTANTIATE_TEST_SUITE_P(
    Lines, SimScriptRejects,
    ::testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"frames", "needs a frame count"},
        BadLine{"frames 2x", "'2x' is not a whole number"}, BadLine{"frames -1", "out of range"},
        BadLine{"frames 1 2", "more arguments"}, BadLine{"seconds nan", "'nan' is not a number"},
        BadLine{"until form WinFrom", "'WinFrom' is not a UIFormId name"},
        BadLine{"until procedure ProcedureMenu", "not a procedure"},
        BadLine{"until idle max 0", "above 0"},
        BadLine{"until idle for 3", "expected 'max SECONDS'"},
        BadLine{"until sunrise", "expected procedure, form, idle or hint"},
        BadLine{"tap 1081 5", "off the 1080 x 1920 screen"},
        BadLine{"press 5", "needs the Y pixel"}, BadLine{"release 5 5", "more arguments"},
        BadLine{"repress 5", "needs the Y pixel"},
        BadLine{"click NoForm/btn", "'NoForm' is not a UIFormId name"},
        BadLine{"click MainForm//btn", "empty path segment"},
        BadLine{"drag 3", "needs a seat area index"},
        BadLine{"drag 3 4 over 5", "'over' is not 'via'"},
        BadLine{"drag 3 4 via", "needs a seat area index after via"},
        BadLine{"drag 3 4 via 5 x", "'x' is not a whole number"},
        BadLine{"drag guide 3", "'drag guide' takes nothing after it"},
        BadLine{"set Setting.GuideShown.Jump yes", "takes a whole number"},
        BadLine{"clock 1800", "with its sign"}, BadLine{"clock +soon", "not a number of seconds"},
        BadLine{"set Setting.Coins 5", "not a settings key"},
        BadLine{"set Setting.Coin 9O0", "takes a whole number"},
        BadLine{"set Setting.Coin 1.5", "takes a whole number"},
        BadLine{"set Setting.SoundMuted yes", "takes true or false"},
        BadLine{"set Setting.NextHeartTime 2026/01/01 11:00:00", "quote a text"},
        BadLine{"set Setting.Language \"English", "not closed"},
        BadLine{"expect coins 5", "not a JSON pointer"},
        BadLine{"expect /coins", "needs the value"},
        BadLine{"expect /coins 4x", "not a JSON value"},
        BadLine{"expect /forms [1,", "not a JSON value"}));

// Comparing and quoting an expected value recurse, so a hostile depth stops at the reader.
TEST(SimScript, AnExpectedValueNestedTooDeepIsRefused) {
  // The brackets balance, so the depth is the only thing wrong with the value.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  try {
    ParseScript("expect /forms " + deep + "\n");
    FAIL() << "accepted a value nested 100000 deep";
  } catch (const ScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("nests deeper than"), std::string::npos)
        << error.what();
  }
  // Eight levels must still pass, so the limit cannot be lowered to refuse ordinary nested values.
  EXPECT_NO_THROW(ParseScript("expect /forms " + std::string(8, '[') + std::string(8, ']') + "\n"));
}

TEST(SimScript, DescribesEachKindOfSettingsValue) {
  EXPECT_EQ(Describe(SetCommand::Value{12}), "12");
  EXPECT_EQ(Describe(SetCommand::Value{true}), "true");
  // Text is shown in quotes, which keeps the word true apart from the truth value.
  EXPECT_EQ(Describe(SetCommand::Value{std::string("English")}), "\"English\"");
  // A bare word is taken byte for byte; broken UTF-8 in it is shown, not thrown.
  const auto command = ParseLine("set Setting.Language Eng\xFFlish", 1);
  ASSERT_TRUE(command.has_value());
  // The byte FF occurs in no valid UTF-8 text; it is shown as the replacement character U+FFFD,
  // which is EF BF BD in UTF-8. The letter l ends the hex escape; a letter from a to f there would
  // be read as part of it.
  EXPECT_EQ(Describe(std::get<SetCommand>(*command).value), "\"Eng\xEF\xBF\xBDlish\"");
}

TEST(SimScript, FormNamesMapToTheirIds) {
  EXPECT_EQ(FormIdByName("MainForm"), 1);
  EXPECT_EQ(FormIdByName("HellTipsForm"), 17);
  // A name that gives no id yields an empty optional, not an exception. Upper and lower case
  // count, so mainform is not MainForm.
  EXPECT_FALSE(FormIdByName("Undefined").has_value());
  EXPECT_FALSE(FormIdByName("mainform").has_value());
}

}  // namespace
}  // namespace game::sim
