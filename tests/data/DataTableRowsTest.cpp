/*
 * Checks the row classes that turn one tab-separated line into typed fields, first on lines
 * written in the tests and then on the tables in the repository. A line that does not fit throws
 * an error carrying its column, which the helpers turn into a number to compare or a test failure.
 * The last test crosses the parsed tables with the ids, entity groups and asset files the game
 * names. It works in both directions, so an id without a row and a row without an id both fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/data/AssetUtility.h"
#include "game/data/DRSeatPanel.h"
#include "game/data/DataTableRows.h"
#include "game/data/EntityTypeId.h"
#include "game/ui/UIIds.h"
#include "support/RepoPaths.h"

namespace game {
namespace {

template <typename Row>
Row Parse(std::string_view line) {
  Row row;
  row.ParseDataRow(line);
  return row;
}

// The column a parse failure names, or -1 when the line parsed.
template <typename Row>
int FailingColumn(std::string_view line) {
  // Columns count from 0, and column 0 is the empty one before the id. For "\t7\t" the parts are
  // empty, 7 and an empty remark, so the missing asset name is reported as column 3.
  try {
    Parse<Row>(line);
  } catch (const platform::DataRowError& error) {
    return error.Column();
  }
  return -1;
}

template <typename Row>
void ExpectAssetNameRow() {
  const Row row = Parse<Row>("\t7\t\tBus07");
  EXPECT_EQ(row.Id(), 7);
  EXPECT_EQ(row.AssetName(), "Bus07");
}

TEST(DataTableRows, AnEmptyColumnTheIdAnEmptyRemarkAndANameGiveARowOfThatIdAndName) {
  ExpectAssetNameRow<DREntity>();
  ExpectAssetNameRow<DRMusic>();
  ExpectAssetNameRow<DRUISprite>();
  ExpectAssetNameRow<DRUIItem>();
}

TEST(DataTableRows, EveryColumnLandsInItsFieldAndLaterColumnsAreIgnored) {
  // The remark in column 2 is skipped: the asset name is "Game" and not "Level". The sixth part
  // has no field and must not cause an error.
  const auto scene = Parse<DRScene>("\t2\tLevel\tGame\t2\tspare");
  EXPECT_EQ(scene.Id(), 2);
  EXPECT_EQ(scene.AssetName(), "Game");
  EXPECT_EQ(scene.BackgroundMusicId(), 2);

  const auto sound = Parse<DRSound>("\t3\tSeat dropped\tSeatDrop1\t4\ttrue\t0.75\t0.5\t100\textra");
  EXPECT_EQ(sound.Id(), 3);
  EXPECT_EQ(sound.AssetName(), "SeatDrop1");
  EXPECT_EQ(sound.Priority(), 4);
  EXPECT_TRUE(sound.Loop());  // lower-case true
  EXPECT_FLOAT_EQ(sound.Volume(), 0.75f);
  EXPECT_FLOAT_EQ(sound.SpatialBlend(), 0.5f);
  EXPECT_FLOAT_EQ(sound.MaxDistance(), 100.0f);

  const auto form = Parse<DRUIForm>("\t16\tHard level notice\tDiffTipsForm\tTips\tFALSE\tTrue");
  EXPECT_EQ(form.Id(), 16);
  EXPECT_EQ(form.AssetName(), "DiffTipsForm");
  EXPECT_EQ(form.UIGroupName(), "Tips");
  EXPECT_FALSE(form.AllowMultiInstance());
  EXPECT_TRUE(form.PauseCoveredUIForm());

  const auto uiSound = Parse<DRUISound>("\t2\tLevel won\tLevelWin\t10\t0.8");
  EXPECT_EQ(uiSound.Id(), 2);
  EXPECT_EQ(uiSound.AssetName(), "LevelWin");
  EXPECT_EQ(uiSound.Priority(), 10);
  EXPECT_FLOAT_EQ(uiSound.Volume(), 0.8f);

  // Rows come before columns in the line, so the 5 x 6 bus is written as 6 and then 5.
  const auto panel =
      Parse<DRSeatPanel>("\t2\t5 x 6 bus\t6\t5\t1\t2\t0.6073\t5.6584\t-0.5\t6.873\t9.5");
  EXPECT_EQ(panel.Id(), 2);
  EXPECT_EQ(panel.RowNum(), 6);
  EXPECT_EQ(panel.ColNum(), 5);
  EXPECT_EQ(panel.StartPos1X(), 1);
  EXPECT_EQ(panel.StartPos1Y(), 2);
  EXPECT_FLOAT_EQ(panel.InitXPos(), 0.6073f);
  EXPECT_FLOAT_EQ(panel.InitXScale(), 5.6584f);
  EXPECT_FLOAT_EQ(panel.AddedXPos(), -0.5f);
  EXPECT_FLOAT_EQ(panel.AddedXScale(), 6.873f);
  EXPECT_FLOAT_EQ(panel.CameraSize(), 9.5f);
}

TEST(DataTableRows, TextIsTakenExactlyAsWritten) {
  EXPECT_EQ(Parse<DREntity>("\t1\t\t Seat Panel ").AssetName(), " Seat Panel ");
  // An empty group cell is a value in its own right and gives empty text; only a cell that is not
  // there at all counts as missing.
  EXPECT_EQ(Parse<DRUIForm>("\t1\t\tMainForm\t\tFalse\tTrue").UIGroupName(), "");
}

TEST(DataTableRows, AShortLineOrABadCellNamesItsColumn) {
  struct Case {
    std::function<int()> failingColumn;
    int column;
  };
  // A short line names the first column it lacks: the first seat panel line ends at column 10, so
  // the camera size in column 11 is reported. A cell of the wrong kind names itself, such as "yes"
  // for a bool or "1,5" with a decimal comma.
  const Case cases[] = {
      {[] { return FailingColumn<DREntity>("\t7\t"); }, 3},
      {[] { return FailingColumn<DREntity>("\tseven\t\tBus07"); }, 1},
      {[] { return FailingColumn<DRScene>("\t1\t\tMenu"); }, 4},
      {[] { return FailingColumn<DRSound>("\t1\t\tClick\t0\tyes\t1\t0\t100"); }, 5},
      {[] { return FailingColumn<DRSound>("\t1\t\tClick\t0\tFalse\t1,5\t0\t100"); }, 6},
      {[] { return FailingColumn<DRUIForm>("\t1\t\tMainForm\tDefault\tFalse"); }, 6},
      {[] { return FailingColumn<DRUISound>("\t1\t\tClick\tlow\t1"); }, 4},
      {[] { return FailingColumn<DRSeatPanel>("\t1\t\t5\t4\t0\t0\t0.6\t4.4\t0\t5.6"); }, 11},
      {[] { return FailingColumn<DRSeatPanel>("\t1\t\t5\t4\t0\t0\t0.6\tx\t0\t5.6\t8"); }, 8},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].failingColumn(), cases[i].column) << "case " << i;
  }
}

TEST(DataTableRows, AFailedParseLeavesTheRowAsItWas) {
  DRSound sound;
  sound.ParseDataRow("\t4\t\tSeatDrop2\t1\tTrue\t1\t0\t50");
  // The bad cell is column 5, after an id, a name and a priority that all read well. The old
  // values must survive, so nothing may be stored in the row before the whole line has parsed.
  EXPECT_THROW(sound.ParseDataRow("\t9\t\tOther\t2\tmaybe\t1\t0\t50"), platform::DataRowError);
  EXPECT_EQ(sound.Id(), 4);
  EXPECT_EQ(sound.AssetName(), "SeatDrop2");
  EXPECT_TRUE(sound.Loop());
}

TEST(DRSeatPanel, RefusesALayoutTheBoardCannotBeBuiltOn) {
  struct Case {
    const char* line;
    int column;  // -1: accepted
  };
  // The start cell counts from 0 and must lie on the board: with 4 columns, 4 and -1 are both
  // refused, and with 5 rows so is row 5. At least two columns are needed because one of them is
  // the extra column. The row count has an upper limit too.
  const Case cases[] = {
      {"\t1\t\t5\t4\t0\t0\t0\t1\t0\t1\t8", -1},
      {"\t1\t\t1\t2\t1\t0\t0\t1\t0\t1\t8", -1},  // the smallest board
      {"\t1\t\t0\t4\t0\t0\t0\t1\t0\t1\t8", 3},   // no rows
      {"\t1\t\t5\t1\t0\t0\t0\t1\t0\t1\t8", 4},   // only the extra column
      {"\t1\t\t100000\t4\t0\t0\t0\t1\t0\t1\t8", 3},
      {"\t1\t\t5\t4\t4\t0\t0\t1\t0\t1\t8", 5},  // start column outside
      {"\t1\t\t5\t4\t-1\t0\t0\t1\t0\t1\t8", 5},
      {"\t1\t\t5\t4\t0\t5\t0\t1\t0\t1\t8", 6},  // start row outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailingColumn<DRSeatPanel>(c.line), c.column) << c.line;
  }
}

// Reads the data lines of a shipped table (header and comment lines start with '#').
std::vector<std::string> DataLines(const std::string& table) {
  std::ifstream file(test_support::RepoRoot() / "Assets/GameMain/DataTables" / (table + ".txt"));
  EXPECT_TRUE(file) << table;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    // Reading by line leaves the carriage return of a Windows line ending in place, where it would
    // become part of the last cell. The empty check comes first because back() needs at least one
    // character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') lines.push_back(line);
  }
  return lines;
}

// Gives the asset name of each row by its id. A row class without an asset name gets an empty
// string, chosen at compile time, so the seat panel table can go through the same function and be
// used for its ids alone.
template <typename Row>
std::map<int, std::string> ParseTable(const std::string& table) {
  std::map<int, std::string> names;
  for (const std::string& line : DataLines(table)) {
    // The error is caught for each line, so one bad row is reported with its text and column and
    // the rows after it are still checked.
    try {
      Row row;
      row.ParseDataRow(line);
      if constexpr (requires { row.AssetName(); })
        names[row.Id()] = row.AssetName();
      else
        names[row.Id()] = "";
    } catch (const platform::DataRowError& error) {
      ADD_FAILURE() << table << ": '" << line << "' column " << error.Column() << ": "
                    << error.what();
    }
  }
  EXPECT_FALSE(names.empty()) << table;
  return names;
}

TEST(DataTableRows, EveryShippedTableParsesWithItsRowClass) {
  ParseTable<DREntity>("Entity");
  ParseTable<DRMusic>("Music");
  EXPECT_EQ(ParseTable<DRScene>("Scene").at(1), "Menu");
  ParseTable<DRSound>("Sound");
  ParseTable<DRUIForm>("UIForm");
  ParseTable<DRUISound>("UISound");
  ParseTable<DRUISprite>("UISprite");
  ParseTable<DRSeatPanel>("SeatPanel");
  ParseTable<DRUIItem>("UIItem");
}

bool IsShippedAsset(const std::string& path) {
  return std::filesystem::is_regular_file(test_support::RepoRoot() / path);
}

bool IsEntityGroup(std::string_view group) {
  return std::find(kEntityGroupNames.begin(), kEntityGroupNames.end(), group) !=
         kEntityGroupNames.end();
}

// Each kind of entity and every bus layout has its entity row, its template and a group the
// game adds; every entity row is one of them. Every UI sound the game plays has its row and
// its sound file, and every row is one the game plays.
TEST(DataTableRows, EveryIdTheGameNamesHasItsRowItsAssetAndItsGroup) {
  // The map serves as a checklist: each row that is expected is erased once found, and whatever is
  // left at the end is a row the game has no use for. The two sound tables below are checked the
  // same way.
  std::map<int, std::string> entities = ParseTable<DREntity>("Entity");
  const auto expectEntity = [&](EntityTypeId typeId, const std::string& what) {
    const auto row = entities.find(static_cast<int>(typeId));
    if (row == entities.end()) {
      ADD_FAILURE() << what << ": no Entity row " << static_cast<int>(typeId);
      return;
    }
    EXPECT_TRUE(IsShippedAsset(AssetUtility::GetEntityAsset(row->second)))
        << what << ": no template '" << row->second << "'";
    EXPECT_TRUE(IsEntityGroup(EntityGroupName(typeId))) << what;
    // Erasing comes last because the checks above still read the row's asset name. It also means
    // that a type expected twice would fail the second time.
    entities.erase(row);
  };
  for (EntityTypeId typeId : kFixedEntityTypeIds)
    expectEntity(typeId, std::string(EntityGroupName(typeId)));
  for (const auto& [layoutRow, remark] : ParseTable<DRSeatPanel>("SeatPanel")) {
    // Layouts count from 0 and their rows from 1, so row 1 is layout 0. A layout's row number is
    // also its entity type id, which is why it must not fall on the id of a fixed entity type.
    const int layout = layoutRow - 1;
    EXPECT_EQ(SeatPanelTypeId(layout), static_cast<EntityTypeId>(layoutRow));
    EXPECT_FALSE(IsFixedEntityType(layoutRow)) << "bus layout " << layout;
    expectEntity(SeatPanelTypeId(layout), "bus layout " + std::to_string(layout));
  }
  for (const auto& [typeId, assetName] : entities)
    ADD_FAILURE() << "Entity row " << typeId << " (" << assetName
                  << ") is neither a kind of entity nor a bus layout";

  std::map<int, std::string> sounds = ParseTable<DRUISound>("UISound");
  for (UISoundId soundId : kUISoundIds) {
    const auto row = sounds.find(static_cast<int>(soundId));
    if (row == sounds.end()) {
      ADD_FAILURE() << "no UISound row " << static_cast<int>(soundId);
      // Moving on to the next id reports every missing sound in one run, and avoids using an
      // iterator that points at no row.
      continue;
    }
    EXPECT_TRUE(IsShippedAsset(AssetUtility::GetUISoundAsset(row->second)))
        << "UI sound " << row->first << ": no sound file '" << row->second << "'";
    sounds.erase(row);
  }
  for (const auto& [soundId, assetName] : sounds)
    ADD_FAILURE() << "UISound row " << soundId << " (" << assetName << ") has no UISoundId";

  std::map<int, std::string> levelSounds = ParseTable<DRSound>("Sound");
  for (SoundId soundId : kSoundIds) {
    const auto row = levelSounds.find(static_cast<int>(soundId));
    if (row == levelSounds.end()) {
      ADD_FAILURE() << "no Sound row " << static_cast<int>(soundId);
      continue;
    }
    EXPECT_TRUE(IsShippedAsset(AssetUtility::GetSoundAsset(row->second)))
        << "sound " << row->first << ": no sound file '" << row->second << "'";
    levelSounds.erase(row);
  }
  for (const auto& [soundId, assetName] : levelSounds)
    ADD_FAILURE() << "Sound row " << soundId << " (" << assetName << ") has no SoundId";
}

}  // namespace
}  // namespace game
