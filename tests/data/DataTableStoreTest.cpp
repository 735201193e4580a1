/*
 * Exercises the data table store end to end: a table text is written under a temporary asset root,
 * a load is requested, the loader is updated by hand, and the recorded callback outcome is
 * compared with the expected one. The fixture owns loader, store and outcome, so cases that share
 * one test must reset the outcome or count on totals adding up. Two small row classes read
 * tab-separated columns, and a third throws to show how foreign exceptions are reported. The last
 * test leaves the temporary root and loads the repository's own tables.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "platform/core/Log.h"
#include "platform/framework/datatable/DataRowParsing.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/datatable/TextLines.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/RepoPaths.h"

namespace platform {
namespace {

// Reads only columns 1 and 3, so a line as short as "\t1\t\tA" is enough, and tables with quite
// different later columns can all be read through it.
class DRItem final : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  void ParseDataRow(std::string_view text) override {
    const DataRowColumns columns = SplitDataRow(text);
    m_Id = ParseInt(columns, 1);
    m_AssetName = GetColumn(columns, 3);
  }
  const std::string& AssetName() const { return m_AssetName; }

 private:
  int m_Id = 0;
  std::string m_AssetName;
};

// Needs columns up to index 6. The leading tab makes column 0 empty, the Id sits in column 1, and
// column 2 is skipped: "\t3\tclick\tClick\t0\ttrue\t0.5" gives Id 3, "Click", 0, true and 0.5.
class DRSound final : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  void ParseDataRow(std::string_view text) override {
    const DataRowColumns columns = SplitDataRow(text);
    m_Id = ParseInt(columns, 1);
    AssetName = GetColumn(columns, 3);
    Priority = ParseInt(columns, 4);
    Loop = ParseBool(columns, 5);
    Volume = ParseFloat(columns, 6);
  }
  std::string AssetName;
  int Priority = 0;
  bool Loop = false;
  float Volume = 0.0f;

 private:
  int m_Id = 0;
};

// A row class that fails with something other than a DataRowError.
class DRThrowing final : public DataRowBase {
 public:
  int Id() const override { return 0; }
  void ParseDataRow(std::string_view) override { throw std::out_of_range("vector index"); }
};

// Counts add up until a test assigns a fresh Outcome, while the other fields hold the latest
// callback only.
struct Outcome {
  int successes = 0;
  int failures = 0;
  std::string name;
  std::string assetPath;
  std::string error;
  UserData userData;
};

// A loader over a temporary asset root and a store whose callbacks record what happened.
class DataTableStoreTest : public ::testing::Test {
 protected:
  // The importers must be registered before the loader is asked for a table, and the row classes
  // before a load names them. Both callbacks write to the same Outcome, so a test can check that
  // exactly one of them ran.
  DataTableStoreTest() : m_Loader(m_Root.Path()), m_Store(m_Loader) {
    m_Loader.RegisterDefaultImporters(m_Registry);
    m_Store.RegisterRowType<DRItem>("DRItem");
    m_Store.RegisterRowType<DRSound>("DRSound");
    m_Store.SetLoadSuccessCallback([this](const std::string& name, const std::string& path,
                                          float duration, const UserData& data) {
      ++m_Outcome.successes;
      m_Outcome.name = name;
      m_Outcome.assetPath = path;
      m_Outcome.userData = data;
      EXPECT_GE(duration, 0.0f);
    });
    m_Store.SetLoadFailureCallback([this](const std::string& name, const std::string& path,
                                          const std::string& error, const UserData& data) {
      ++m_Outcome.failures;
      m_Outcome.name = name;
      m_Outcome.assetPath = path;
      m_Outcome.error = error;
      m_Outcome.userData = data;
    });
  }

  // Returns the path relative to the asset root, which is the form LoadDataTable is given. Writing
  // the same name again replaces the text, so tests that reuse a name unload the loader's assets
  // in between.
  std::string WriteTable(const std::string& name, std::string_view text) {
    std::string assetPath = "Assets/GameMain/DataTables/" + name + ".txt";
    test_support::WriteFile(m_Root.Path() / assetPath, text);
    return assetPath;
  }

  // Loads finish inside the loader's updates, so nothing arrives until this runs. The frame number
  // is raised before each update and carries on across calls: the first Pump passes 1, 2 and 3,
  // the next 4, 5 and 6.
  void Pump() {
    for (int i = 0; i < 3; ++i) m_Loader.Update(++m_Frame);
  }

  // Declaration order matters from here on: the loader is built from the root's path and the store
  // from the loader, and destruction runs the other way, so the store goes before the loader it
  // refers to.
  test_support::TempDir m_Root;
  ComponentRegistry m_Registry;
  AssetLoader m_Loader;
  DataTableStore m_Store;
  Outcome m_Outcome;
  std::uint64_t m_Frame = 0;
};

TEST_F(DataTableStoreTest, RowsLoadInFileOrderSkippingCommentsAndEmptyLines) {
  // Mixes \r\n and \n line ends, blank lines, comment lines and a last line with no end. The row
  // with Id 1 also carries two columns past index 6, which must be ignored rather than refused.
  const std::string path = WriteTable("Sound",
                                      "#\tSound table\r\n"
                                      "#\tId\t\tAssetName\tPriority\tLoop\tVolume\r\n"
                                      "\t3\tclick\tClick\t0\ttrue\t0.5\r\n"
                                      "\r\n"
                                      "\n"
                                      "\t1\t\tWin Fanfare\t-2\tFALSE\t1\textra\tcolumns\n"
                                      "#\t2\tcommented out\tGone\t0\tFalse\t1\n"
                                      "\t7\t\tBus07\t64\tTrue\t.25");
  const auto userData = Box(std::string("preload"));
  m_Store.LoadDataTable("DRSound", "Sound", "", path, userData);
  EXPECT_EQ(m_Store.GetDataTable<DRSound>(), nullptr);  // completes in a later update
  EXPECT_EQ(m_Outcome.successes, 0);

  Pump();
  ASSERT_EQ(m_Outcome.successes, 1) << m_Outcome.error;
  EXPECT_EQ(m_Outcome.name, "Sound");
  EXPECT_EQ(m_Outcome.assetPath, path);
  EXPECT_EQ(m_Outcome.userData, userData);

  const DataTable<DRSound>* table = m_Store.GetDataTable<DRSound>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Count(), 3u);
  EXPECT_EQ(table->Name(), "Sound");
  std::vector<int> ids;
  for (const DRSound* row : table->GetAllDataRows()) ids.push_back(row->Id());
  // 3, 1, 7 is neither ascending nor descending, so a table that sorted its rows by Id would fail
  // here.
  EXPECT_EQ(ids, (std::vector<int>{3, 1, 7}));

  const DRSound* click = table->GetDataRow(3);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->AssetName, "Click");
  EXPECT_TRUE(click->Loop);  // lower-case true
  EXPECT_FLOAT_EQ(click->Volume, 0.5f);
  EXPECT_EQ(table->GetDataRow(1)->AssetName, "Win Fanfare");
  EXPECT_EQ(table->GetDataRow(1)->Priority, -2);
  EXPECT_FALSE(table->GetDataRow(1)->Loop);
  EXPECT_EQ(table->GetDataRow(7)->AssetName, "Bus07");  // last line without a line end
  // Id 2 occurs only on a line starting with '#', so it must not become a row.
  EXPECT_EQ(table->GetDataRow(2), nullptr);
  EXPECT_FALSE(table->HasDataRow(2));
  // Tables are looked up by row class as well as by name: the DRSound table under the empty name
  // is not visible as a DRItem table.
  EXPECT_EQ(m_Store.GetDataTable<DRItem>(), nullptr);
}

TEST_F(DataTableStoreTest, ABadRowFailsTheWholeTableWithItsLineAndColumn) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Line numbers count blank and comment lines, and columns count from 0. In "1\tA" the leading
  // tab is absent, so the 1 lands in column 0 and 'A' is read as the Id. "\t1\t\tA\t1\tTrue"
  // splits into 6 columns, indexes 0 to 5, so column 6 is missing. A repeated Id names both the
  // repeating line and the first one.
  const Case cases[] = {
      {"#\theader\n\t1\t\tA\t1\tTrue\t1\n\t2\t\tB\tloud\tTrue\t1\n",
       "DataTable: 'Sound' line 3 column 4: 'loud' is not a number"},
      {"\t1\t\tA\t1\tyes\t1\n", "DataTable: 'Sound' line 1 column 5: 'yes' is not True or False"},
      {"\n\n\t1\t\tA\t1\tTrue\t1,5\r\n",
       "DataTable: 'Sound' line 3 column 6: '1,5' is not a number"},
      {"\t1\t\tA\t1\tTrue\n",
       "DataTable: 'Sound' line 1 column 6: the column is missing (the line has 6 columns)"},
      {"1\tA\n", "DataTable: 'Sound' line 1 column 1: 'A' is not a number"},
      {"\tx\t\tA\t1\tTrue\t1\n", "DataTable: 'Sound' line 1 column 1: 'x' is not a number"},
      {"\t4\t\tA\t1\tTrue\t1\n\t5\t\tB\t1\tTrue\t1\n\t4\t\tC\t1\tTrue\t1\n",
       "DataTable: 'Sound' line 3 column 1: the Id 4 is already used on line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_Outcome = {};
    m_Store.LoadDataTable("DRSound", "Sound", "", WriteTable("Sound", c.text), Box(1));
    // Runs while the load is still waiting; the request must survive it and still report during
    // Pump.
    m_Loader.UnloadAll();  // the next case rewrites the file
    Pump();
    EXPECT_EQ(m_Outcome.successes, 0);
    ASSERT_EQ(m_Outcome.failures, 1);
    EXPECT_EQ(m_Outcome.error, c.error);
    EXPECT_EQ(m_Outcome.name, "Sound");
    EXPECT_NE(Unbox<int>(m_Outcome.userData.get()), nullptr);
    // The good rows before the bad one are dropped too. As no table is left, the next case can
    // load under the same name.
    EXPECT_EQ(m_Store.GetDataTable<DRSound>(), nullptr);
  }
}

TEST_F(DataTableStoreTest, ALineOverTheLimitsFailsBeforeItIsSplitAndCellsAreQuotedShort) {
  const std::string good = "\t1\t\tA\t1\tTrue\t1\n";
  struct Case {
    std::string line;
    std::string error;  // empty: the table loads
  };
  const std::vector<Case> cases = {
      {"\t2\t" + std::string(kMaxDataLineBytes, '\t'),
       "DataTable: 'Sound' line 2: the line holds " + std::to_string(kMaxDataLineBytes + 3) +
           " bytes, more than the " + std::to_string(kMaxDataLineBytes) + " a line may hold"},
      {"\t2\t\tB\t1\tTrue\t1" + std::string(kMaxDataLineColumns - 7, '\t'), ""},
      {"\t2\t\tB\t1\tTrue\t1" + std::string(kMaxDataLineColumns - 6, '\t'),
       "DataTable: 'Sound' line 2: the line has " + std::to_string(kMaxDataLineColumns + 1) +
           " columns, more than the " + std::to_string(kMaxDataLineColumns) + " a line may have"},
      {"\t2\t\tB\t" + std::string(5000, '9') + "\tTrue\t1",
       "DataTable: 'Sound' line 2 column 4: '" + std::string(80, '9') + "…' is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    m_Outcome = {};
    m_Store.LoadDataTable("DRSound", "Sound", "", WriteTable("Sound", good + c.line), {});
    m_Loader.UnloadAll();  // the next case rewrites the file
    Pump();
    EXPECT_EQ(m_Outcome.error, c.error);
    EXPECT_EQ(m_Outcome.successes, c.error.empty() ? 1 : 0);
    // The case that loads leaves a table behind, and a second load under the same name would be
    // refused.
    m_Store.DestroyDataTable<DRSound>();
  }
}

TEST_F(DataTableStoreTest, LoadsThatCanNotStartOrReadFailWithAMessage) {
  // The outcome is not reset in this test, so the failure count climbs from 1 to 4.
  m_Store.LoadDataTable("DRNothing", "Nothing", "", "Assets/GameMain/DataTables/Nothing.txt", {});
  EXPECT_EQ(m_Outcome.failures, 1);  // at once: there is nothing to wait for
  EXPECT_EQ(m_Outcome.error, "DataTable: 'Nothing' has no row class 'DRNothing'");

  m_Store.LoadDataTable("DRItem", "Item", "", "Assets/GameMain/DataTables/Missing.txt", {});
  Pump();
  EXPECT_EQ(m_Outcome.failures, 2);
  // rfind with position 0 matches only at the very start, so this checks the prefix and leaves the
  // reader's own detail after it open.
  EXPECT_EQ(m_Outcome.error.rfind("DataTable: 'Item' can not be read (NotExist): ", 0), 0u)
      << m_Outcome.error;

  // A path that climbs out of the asset root must also end in the failure callback.
  m_Store.LoadDataTable("DRItem", "Item", "", "../outside.txt", {});
  Pump();
  EXPECT_EQ(m_Outcome.failures, 3);

  m_Store.RegisterRowType<DRThrowing>("DRThrowing");
  // An exception that is not a DataRowError still fails the load instead of escaping from the
  // update. It knows no column, so the message has the line and the exception's text.
  m_Store.LoadDataTable("DRThrowing", "Throwing", "", WriteTable("Throwing", "\t1\n"), {});
  Pump();
  EXPECT_EQ(m_Outcome.failures, 4);
  EXPECT_EQ(m_Outcome.error, "DataTable: 'Throwing' line 1: vector index");
}

TEST_F(DataTableStoreTest, ATableIsLoadedOncePerNameWithinItsRowClass) {
  const std::string path = WriteTable("Item", "\t1\t\tA\n");
  m_Store.LoadDataTable("DRItem", "Item", "", path, {});
  // The same file may back two tables of one row class, as long as their names ("" and "Extra")
  // differ.
  m_Store.LoadDataTable("DRItem", "Item_Extra", "Extra", path, {});
  Pump();
  EXPECT_EQ(m_Outcome.successes, 2);
  EXPECT_NE(m_Store.GetDataTable<DRItem>(), nullptr);
  EXPECT_NE(m_Store.GetDataTable<DRItem>("Extra"), nullptr);
  EXPECT_NE(m_Store.GetDataTable<DRItem>(), m_Store.GetDataTable<DRItem>("Extra"));

  // Refused within the call itself, so no Pump is needed before the check.
  m_Store.LoadDataTable("DRItem", "Item", "", path, {});
  EXPECT_EQ(m_Outcome.failures, 1);
  EXPECT_EQ(m_Outcome.error, "DataTable: 'Item' is loaded already");
  EXPECT_TRUE(m_Store.DestroyDataTable<DRItem>());
  EXPECT_FALSE(m_Store.HasDataTable<DRItem>());
}

TEST_F(DataTableStoreTest, RowTypesRegisterOnceByNameAndByClass) {
  EXPECT_TRUE(m_Store.HasRowType("DRItem"));
  EXPECT_FALSE(m_Store.HasRowType("DREntity"));
  EXPECT_FALSE(m_Store.RegisterRowType<DRItem>("DRItem"));
  EXPECT_FALSE(m_Store.RegisterRowType<DRItem>("DRAlias"));
  EXPECT_FALSE(m_Store.RegisterRowType<DRThrowing>("DRSound"));
  EXPECT_FALSE(m_Store.RegisterRowType<DRThrowing>(""));
  // Succeeds only if the two refused attempts above left nothing registered for this class.
  EXPECT_TRUE(m_Store.RegisterRowType<DRThrowing>("DRThrowing"));
}

TEST_F(DataTableStoreTest, AnyBytesEndInExactlyOneCallback) {
  // The fixed seed repeats the same texts on each run. Odd rounds use arbitrary bytes; even rounds
  // draw from an alphabet heavy in tabs and digits, which gets further into the row parsing.
  std::mt19937 random(7);
  const std::string alphabet = "\t\t\t\n\r#0123456789-.TrueFals \xff";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const std::size_t length = random() % 200;
    for (std::size_t i = 0; i < length; ++i)
      text +=
          (round % 2) ? static_cast<char>(random() & 0xFF) : alphabet[random() % alphabet.size()];
    m_Outcome = {};
    // Tables that load stay in the store, so each round needs a name of its own.
    const std::string name = "Fuzz" + std::to_string(round);
    m_Store.LoadDataTable("DRSound", name, name, WriteTable(name, text), {});
    Pump();
    EXPECT_EQ(m_Outcome.successes + m_Outcome.failures, 1) << round;
    EXPECT_EQ(m_Outcome.successes == 1, m_Store.GetDataTable<DRSound>(name) != nullptr);
  }
}

TEST_F(DataTableStoreTest, ALoadThatOutlivesItsStoreIsDropped) {
  const std::string path = WriteTable("Item", "\t1\t\tA\n");
  {
    // The store is destroyed before any update, with its request still queued in the longer-lived
    // loader.
    DataTableStore shortLived(m_Loader);
    shortLived.RegisterRowType<DRItem>("DRItem");
    shortLived.LoadDataTable("DRItem", "Item", "", path, {});
  }
  Pump();  // nothing to call back, nothing touched
  EXPECT_EQ(m_Loader.PendingCount(), 0u);
}

// Every shipped table reads as rows with an Id and an asset name in column 3.
TEST(ShippedDataTables, AllNineLoadWithUniqueIds) {
  ComponentRegistry registry;
  AssetLoader loader(test_support::RepoRoot());
  loader.RegisterDefaultImporters(registry);
  std::vector<std::string> failures;
  int successes = 0;
  std::uint64_t frame = 0;
  for (const char* name : {"Entity", "Music", "Scene", "Sound", "UIForm", "UISound", "UISprite",
                           "SeatPanel", "UIItem"}) {
    // A new store per table lets each one use the empty name. A duplicate Id fails a load, so a
    // success also shows that the Ids are unique.
    DataTableStore store(loader);
    store.RegisterRowType<DRItem>("DRItem");
    store.SetLoadSuccessCallback(
        [&](const std::string&, const std::string&, float, const UserData&) { ++successes; });
    store.SetLoadFailureCallback([&](const std::string&, const std::string&,
                                     const std::string& error,
                                     const UserData&) { failures.push_back(error); });
    store.LoadDataTable("DRItem", name, "",
                        std::string("Assets/GameMain/DataTables/") + name + ".txt", {});
    loader.Update(++frame);
    loader.Update(++frame);
    ASSERT_NE(store.GetDataTable<DRItem>(), nullptr) << name;
    EXPECT_GT(store.GetDataTable<DRItem>()->Count(), 0u) << name;
  }
  EXPECT_EQ(successes, 9);
  // The streamed part is evaluated only when the check fails, that is when the list has an entry,
  // so front() is not called on an empty vector.
  EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace platform
