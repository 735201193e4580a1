/*
 * Checks the readers that turn level and customer JSON into typed records or a list of problems,
 * together with the rules for passenger materials. Most level tests start from one sound design,
 * change a field or two, dump it back to text and compare the exact messages, so wording and order
 * of problems are part of what is fixed here. Fixture files cover the successful reads, and the
 * last test feeds cut, altered and hostile bytes to the level, customer and material readers
 * alike.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <random>
#include <sstream>

#include "game/data/MaterialAsset.h"
#include "game/records/LevelDataReader.h"
#include "platform/framework/resource/MaterialAsset.h"
#include "support/RepoPaths.h"

namespace game {
namespace {

// Opens in binary mode so the bytes reach the readers unchanged. A file that can't be opened is
// recorded as a failure but the function still returns, with an empty text, because the fatal
// ASSERT macros can't be used in a function that returns a value.
std::string ReadFixture(const char* name) {
  std::ifstream file(test_support::RepoRoot() / "tests/data/levels" / name, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read the test file (is SEATSHUFFLE_ROOT set?)";
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

using Json = nlohmann::json;

// One sound level, to be broken one field at a time.
Json SoundDesignJson() {
  return Json::parse(R"({"moveCount": 0, "seatPanelNumber": 0, "secondDoor": false,
      "customerSiralistesi": [{"customerSiralistesi": 1, "id": 0}],
      "customerSiralistesi2": [],
      "seatData": [{"seatNumber": 5, "staticSeat": false, "doubleSeat": false, "colorNumber": 1}],
      "obstacleList": [], "totalTime": 0, "levelDifficulty": 0})");
}

// Wraps the designs in the single top-level field the level reader expects and returns text, so
// the tests go through the parser as well.
std::string Catalogue(const std::vector<Json>& designs) {
  return Json{{"levelDesignList", designs}}.dump();
}

// Applies the change to a fresh sound design, so cases can't affect each other. The level is alone
// in its list, which is why its problems start with "level 1 (levelDesignList[0])".
template <typename Change>
std::string OneLevel(Change change) {
  Json design = SoundDesignJson();
  change(design);
  return Catalogue({design});
}

TEST(LevelDataReader, ReadsEveryFieldOfTheTestCatalogue) {
  const auto result = ReadLevelData(ReadFixture("LevelData.json"));
  // Stops the test on failure, as the value is used right after this.
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.problems);
  const auto& levels = result.value->levelDesignList;
  ASSERT_EQ(levels.size(), 2u);

  const LevelDesign& first = levels[0];
  EXPECT_EQ(first.seatPanelNumber, 0);
  EXPECT_FALSE(first.secondDoor);
  EXPECT_EQ(first.customerSiralistesi, (std::vector<CustomerF>{{1, 0}, {2, 0}, {1, 0}}));
  EXPECT_TRUE(first.customerSiralistesi2.empty());
  EXPECT_EQ(first.seatData, (std::vector<SeatConfig>{
                                {5, false, false, 1}, {7, false, true, 2}, {8, true, false, 1}}));
  EXPECT_EQ(first.obstacleList, (std::vector<ObstacleList>{{3, 1}}));
  EXPECT_EQ(first.totalTime, 0);
  EXPECT_EQ(first.levelDifficulty, 0);

  const LevelDesign& second = levels[1];
  EXPECT_EQ(second.moveCount, 12);
  EXPECT_EQ(second.seatPanelNumber, 1);
  EXPECT_TRUE(second.secondDoor);
  EXPECT_EQ(second.customerSiralistesi2, (std::vector<CustomerF>{{2, 0}}));
  EXPECT_EQ(second.totalTime, 90);
  EXPECT_EQ(second.levelDifficulty, 2);
}

TEST(LevelDataReader, NamesTheFieldAndTheFaultOfABrokenRecord) {
  struct Case {
    std::string text;
    std::string problem;
  };
  // The level is counted from 1 and the list index from 0, so both numbers appear in the prefix.
  const std::string level = "LevelData: level 1 (levelDesignList[0]).";
  // Goes from the outermost value inwards: wrong top level, wrong list, wrong level, then single
  // fields. The two integers lie just outside 32 bits: cut down to an int, 4294967296 would become
  // 0 and pass as a valid panel number, and -2147483649 would become 2147483647. The reader must
  // refuse them before narrowing.
  const Case cases[] = {
      {"[]", "LevelData: expected an object, found a list"},
      {R"({"levelDesignList": 3})", "LevelData: levelDesignList: expected a list, found 3"},
      {"{}", "LevelData: levelDesignList: the field is missing"},
      {R"({"levelDesignList": [], "extra": 1})", "LevelData: unknown field 'extra'"},
      {R"({"levelDesignList": [7]})",
       "LevelData: level 1 (levelDesignList[0]): expected an object, found 7"},
      {OneLevel([](Json& d) { d["seatData"][0]["seatNumber"] = "7"; }),
       level + "seatData[0].seatNumber: expected an integer, found text '7'"},
      {OneLevel([](Json& d) { d["seatData"][0]["staticSeat"] = 1; }),
       level + "seatData[0].staticSeat: expected true or false, found 1"},
      {OneLevel([](Json& d) { d["totalTime"] = 2.5; }),
       level + "totalTime: expected an integer, found 2.5"},
      {OneLevel([](Json& d) { d["seatPanelNumber"] = 4294967296u; }),
       level + "seatPanelNumber: 4294967296 is out of range"},
      {OneLevel([](Json& d) { d["levelDifficulty"] = -2147483649ll; }),
       level + "levelDifficulty: -2147483649 is out of range"},
      {OneLevel([](Json& d) { d["secondDoor"] = nullptr; }),
       level + "secondDoor: expected true or false, found null"},
      {OneLevel([](Json& d) { d["customerSiralistesi"] = Json::array({5}); }),
       level + "customerSiralistesi[0]: expected an object, found 5"},
      {OneLevel([](Json& d) {
         // An object where a list belongs is named by kind only, while plain values such as 5 or
         // 2.5 are quoted in the message.
         d["customerSiralistesi2"] = Json{{"id", 1}};
       }),
       level + "customerSiralistesi2: expected a list, found an object"},
      {OneLevel([](Json& d) {
         // The entry has one of its two fields, so the message must name the absent one along with
         // the entry's index.
         d["obstacleList"] = Json::array({Json{{"seatAreaNumber", 1}}});
       }),
       level + "obstacleList[0].obstackleNumber: the field is missing"},
      {OneLevel([](Json& d) { d.erase("levelDifficulty"); }),
       level + "levelDifficulty: the field is missing"},
  };
  for (const Case& c : cases) {
    const auto result = ReadLevelData(c.text);
    EXPECT_FALSE(result.Ok()) << c.text;
    // Exactly one problem is allowed: a single fault must not cause follow-up messages about the
    // same field or its parent.
    ASSERT_EQ(result.problems.size(), 1u) << c.text << "\n"
                                          << ::testing::PrintToString(result.problems);
    EXPECT_EQ(result.problems[0], c.problem);
  }
}

TEST(LevelDataReader, RefusesLayoutNumbersAndTimesOutsideTheirRanges) {
  struct Case {
    const char* field;
    long long value;
    bool accepted;
  };
  // Takes both ends of each range and the first value beyond them: 999 passes and 1000 fails, 5999
  // passes and 6000 fails. INT_MAX and INT_MIN do fit an int, so they must be stopped by the range
  // check and give its "is outside" wording, not the "is out of range" of the conversion.
  const Case cases[] = {
      {"seatPanelNumber", 0, true},
      {"seatPanelNumber", 999, true},
      {"seatPanelNumber", 1000, false},
      {"seatPanelNumber", -1, false},
      {"seatPanelNumber", INT_MAX, false},
      {"totalTime", 0, true},
      {"totalTime", 5999, true},
      {"totalTime", 6000, false},
      {"totalTime", -1, false},
      {"totalTime", INT_MAX, false},
      {"totalTime", INT_MIN, false},
  };
  for (const Case& c : cases) {
    const auto result = ReadLevelData(OneLevel([&](Json& d) { d[c.field] = c.value; }));
    EXPECT_EQ(result.Ok(), c.accepted) << c.field << " " << c.value;
    // An accepted value has no message to compare.
    if (c.accepted) continue;
    const std::string range = std::string(c.field) == "totalTime" ? "0 … 5999" : "0 … 999";
    EXPECT_EQ(result.problems,
              (std::vector<std::string>{"LevelData: level 1 (levelDesignList[0])." +
                                        std::string(c.field) + ": " + std::to_string(c.value) +
                                        " is outside " + range}));
  }
}

TEST(LevelDataReader, AMisspeltFieldIsReportedAsUnknownAndAsMissing) {
  // Renames the field by erasing it and adding the misspelt one. Both messages are expected, the
  // unknown field first, so the reader can't stop at the first of them.
  const auto result = ReadLevelData(OneLevel([](Json& d) {
    d["seatData"][0].erase("seatNumber");
    d["seatData"][0]["seatNumbr"] = 5;
  }));
  EXPECT_EQ(
      result.problems,
      (std::vector<std::string>{
          "LevelData: level 1 (levelDesignList[0]).seatData[0]: unknown field 'seatNumbr'",
          "LevelData: level 1 (levelDesignList[0]).seatData[0].seatNumber: the field is missing"}));
}

TEST(LevelDataReader, ReportsEveryProblemOfTheFileInOnePass) {
  // Seven copies of a sound level, of which only indexes 2 and 6 are broken; they are reported as
  // levels 3 and 7. The other five must add nothing to the list.
  std::vector<Json> designs(7, SoundDesignJson());
  designs[2]["secondDoor"] = 0;
  // Three equal seats, so that the fault at index 2 shows the reader going past two good entries
  // and naming the right one.
  designs[6]["seatData"] =
      Json::array({SoundDesignJson()["seatData"][0], SoundDesignJson()["seatData"][0],
                   SoundDesignJson()["seatData"][0]});
  designs[6]["seatData"][2]["seatNumber"] = true;
  designs[6]["totalTime"] = "90";
  const auto result = ReadLevelData(Catalogue(designs));
  EXPECT_FALSE(result.Ok());
  // Problems come in level order, and within level 7 the seat comes before the total time.
  EXPECT_EQ(
      result.problems,
      (std::vector<std::string>{
          "LevelData: level 3 (levelDesignList[2]).secondDoor: expected true or false, found 0",
          "LevelData: level 7 (levelDesignList[6]).seatData[2].seatNumber: expected an integer, "
          "found true",
          "LevelData: level 7 (levelDesignList[6]).totalTime: expected an integer, found text "
          "'90'"}));
}

TEST(CustomerConfigsReader, ReadsTheLooksAndRefusesMaterialsThatAreNotPlainNames) {
  const auto result = ReadCustomerConfigs(ReadFixture("CustomerConfigs.json"));
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.problems);
  EXPECT_EQ(result.value->customerConfigs,
            (std::vector<CustomerConfig>{
                {1, 0, "Passenger1_0"}, {2, 0, "Passenger2_0"}, {0, 1, "Passenger0_1"}}));

  // Covers climbing and nested paths, absolute paths, a drive path, the empty text, a leading dot
  // and a space. Each must be refused as a name, before it could be used as part of a path.
  for (const char* material :
       {"../../../etc/passwd", "Sub/Passenger", "/abs", "C:\\x", "", ".hidden", "a b"}) {
    // Dumping the name through the JSON library adds the quotes and escapes the backslash of the
    // drive path. The text stays valid JSON, so the problem comes from the name rule and not from
    // the parser.
    const std::string text =
        std::string(R"({"customerConfigs": [{"CustomerSiralistesi": 1, "Id": 0, "Material": )") +
        nlohmann::json(material).dump() + "}]}";
    const auto refused = ReadCustomerConfigs(text);
    EXPECT_FALSE(refused.Ok()) << material;
    ASSERT_EQ(refused.problems.size(), 1u) << material;
    EXPECT_NE(refused.problems[0].find("CustomerConfigs: customerConfigs[0].Material: "),
              std::string::npos)
        << refused.problems[0];
    EXPECT_NE(refused.problems[0].find("is not a plain asset name"), std::string::npos)
        << refused.problems[0];
  }
  // A number fails on its type and gets only that message, not the one about plain names as well.
  const auto wrongKind = ReadCustomerConfigs(
      R"({"customerConfigs": [{"CustomerSiralistesi": 1, "Id": 0, "Material": 3}]})");
  EXPECT_EQ(wrongKind.problems,
            (std::vector<std::string>{
                "CustomerConfigs: customerConfigs[0].Material: expected a text, found 3"}));
}

TEST(LookMaterial, APassengerLookNeedsAMarkBesidesItsHue) {
  platform::Material look;
  look.baseColor = platform::Vec4(0.91f, 0.314f, 0.18f, 1.0f);
  look.mark = "circle";
  EXPECT_TRUE(LookMaterialProblems("Passenger1_0", look).empty());
  // Only the mark changes, so the single problem is due to it and not to the colour. The name
  // passed in is just quoted in the message.
  look.mark.clear();
  EXPECT_EQ(LookMaterialProblems("M", look),
            (std::vector<std::string>{
                "Material 'M': mark: a passenger look needs a mark besides its hue"}));
}

// Every reader must turn any bytes into problems, never into a crash or a hang.
TEST(LevelDataReader, AnyBytesGiveProblemsAndNeverACrash) {
  const std::string files[] = {ReadFixture("LevelData.json"), ReadFixture("CustomerConfigs.json"),
                               ReadFixture("Passenger1_0.material.json")};
  // The material files go through the asset loader's importer.
  auto importMaterial = [](const std::string& text) {
    // The importer reports through this text, which is dropped here: only whether a material came
    // back matters.
    std::string error;
    return platform::ImportMaterial("M.material.json", {text.begin(), text.end()}, error);
  };
  // True only when all three refuse the text. The chain stops at the first reader that accepts, so
  // use it for texts that are broken for each of them.
  auto readAll = [&](const std::string& text) {
    return !ReadLevelData(text).problems.empty() && !ReadCustomerConfigs(text).problems.empty() &&
           !importMaterial(text);
  };
  // Each file goes to all three readers, so two of them also see well-formed JSON of the wrong
  // kind.
  for (const std::string& file : files) {
    // Every cut-off file is broken.
    for (std::size_t length = 0; length < file.size(); length += 3) {
      const std::string cut = file.substr(0, length);
      // A cut ending in '}' is skipped, since it may be a complete document that lacks just
      // trailing white space. An empty cut meets the first condition, so back() is not called on
      // it.
      if (cut.find_first_not_of(" \n\t") == std::string::npos || cut.back() != '}') {
        EXPECT_TRUE(readAll(cut)) << cut;
      }
    }
    // Random byte flips: anything may come out, as long as nothing crashes.
    std::mt19937 generator(7);
    for (int round = 0; round < 300; ++round) {
      std::string mutated = file;
      for (int flips = 0; flips < 4; ++flips) {
        // Overwrites up to four bytes per round; positions may repeat, and the new byte may equal
        // the old one.
        mutated[generator() % mutated.size()] = static_cast<char>(generator() % 256);
      }
      (void)ReadLevelData(mutated);
      (void)ReadCustomerConfigs(mutated);
      (void)importMaterial(mutated);
    }
  }
  // Deep nesting must not exhaust the stack (all readers share the same parse).
  EXPECT_FALSE(ReadLevelData(std::string(100000, '[') + std::string(100000, ']')).problems.empty());
  // Bytes that are not valid UTF-8 inside an otherwise well-formed text.
  EXPECT_TRUE(readAll(std::string("{\"levelDesignList\": [\"\xff\xfe\"]}")));
  // The explicit length keeps the three zero bytes; without it the string would end at the first
  // and be empty.
  EXPECT_TRUE(readAll(std::string("\0\0\0", 3)));
}

}  // namespace
}  // namespace game
