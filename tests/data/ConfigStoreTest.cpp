/*
 * Checks how tab-separated config text becomes typed values, using a real asset loader over a
 * temporary folder. A test writes a file, asks the store to load it and pumps the loader; the
 * outcome arrives through the success or failure callback, which the fixture records for
 * comparison. Values can be read only after the pump. A file adds all its rows or, after one bad
 * line or a name already given, none of them. The last test takes the same path with the default
 * config in the repository.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/datatable/TextLines.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/RepoPaths.h"

namespace platform {
namespace {

class ConfigStoreTest : public ::testing::Test {
 protected:
  ConfigStoreTest() : m_Loader(m_Root.Path()), m_Store(m_Loader) {
    m_Loader.RegisterDefaultImporters(m_Registry);
    m_Store.SetLoadSuccessCallback(
        [this](const std::string& name, const std::string& path, float, const UserData& data) {
          m_Successes.push_back(name + " " + path);
          m_LastUserData = data;
        });
    m_Store.SetLoadFailureCallback([this](const std::string& name, const std::string&,
                                          const std::string& error, const UserData& data) {
      m_Failures.push_back(name + ": " + error);
      m_LastUserData = data;
    });
  }

  std::string WriteConfig(const std::string& name, std::string_view text) {
    std::string assetPath = "Assets/GameMain/Configs/" + name + ".txt";
    test_support::WriteFile(m_Root.Path() / assetPath, text);
    return assetPath;
  }

  // LoadConfig only makes the request; the callbacks run from the loader's updates. The frame
  // number keeps rising across pumps, so a test that pumps several times never hands the loader
  // the same frame twice.
  void Pump() {
    for (int i = 0; i < 3; ++i) m_Loader.Update(++m_Frame);
  }

  // The order of these members matters: the loader is built from the folder's path and the store
  // from the loader, and destruction runs the other way round.
  test_support::TempDir m_Root;
  ComponentRegistry m_Registry;
  AssetLoader m_Loader;
  ConfigStore m_Store;
  std::vector<std::string> m_Successes;
  std::vector<std::string> m_Failures;
  UserData m_LastUserData;
  std::uint64_t m_Frame = 0;
};

TEST_F(ConfigStoreTest, LoadedValuesReadByTypeWithDefaultsForMissingOrMistypedOnes) {
  // Columns are empty, name, remark, value. The text mixes both line endings and adds comment
  // lines, a blank line and a fifth column, none of which may become a value, so six names remain.
  const std::string path = WriteConfig("Game",
                                       "#\tConfig\r\n"
                                       "#\tName\t\tValue\r\n"
                                       "\tScene.Main\tMenu scene row\t1\r\n"
                                       "\r\n"
                                       "\tHeart.Max\t\t5\textra column\r\n"
                                       "\tMusic.Volume\t\t0.3\n"
                                       "\tDebug.Enabled\t\tTRUE\n"
                                       "\tTitle\t\tSeat Shuffle\n"
                                       "\tEmpty\t\t\n");
  const auto userData = Box(5);
  m_Store.LoadConfig("Game", path, userData);
  EXPECT_FALSE(m_Store.HasConfig("Scene.Main"));
  Pump();
  ASSERT_EQ(m_Successes, (std::vector<std::string>{"Game " + path}));
  EXPECT_EQ(m_LastUserData, userData);
  EXPECT_EQ(m_Store.Count(), 6u);

  EXPECT_EQ(m_Store.GetInt("Scene.Main"), 1);
  EXPECT_EQ(m_Store.GetInt("Heart.Max"), 5);
  EXPECT_FLOAT_EQ(m_Store.GetFloat("Music.Volume"), 0.3f);
  EXPECT_FLOAT_EQ(m_Store.GetFloat("Heart.Max"), 5.0f);
  EXPECT_TRUE(m_Store.GetBool("Debug.Enabled"));
  EXPECT_EQ(m_Store.GetString("Title"), "Seat Shuffle");
  EXPECT_TRUE(m_Store.HasConfig("Empty"));
  // A name with an empty value counts as present, so the default "x" is not used.
  EXPECT_EQ(m_Store.GetString("Empty", "x"), "");

  EXPECT_FALSE(m_Store.HasConfig("Scene.Game"));
  EXPECT_EQ(m_Store.GetInt("Scene.Game", 2), 2);
  EXPECT_EQ(m_Store.GetString("Scene.Game", "none"), "none");

  Log::SetConsoleEnabled(false);
  CapturingLogSink sink;
  // Each of these values exists but has the wrong type: text, 0.3 as an integer, and 1 as a bool.
  // Each read gives the caller's default and logs one warning, hence three in all.
  EXPECT_EQ(m_Store.GetInt("Title", -1), -1);
  EXPECT_EQ(m_Store.GetInt("Music.Volume", -1), -1);
  EXPECT_FALSE(m_Store.GetBool("Scene.Main", false));
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(sink.Contains(LogLevel::Warning,
                            "Config: 'Title' is not an integer: 'Seat Shuffle' is not a number."));
  EXPECT_EQ(sink.Messages(LogLevel::Warning).size(), 3u);
}

TEST_F(ConfigStoreTest, AMalformedLineFailsTheLoadNamingTheLineAndAddsNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"\tA\t\t1\n\tB\t2\n",
       "Config: 'Bad' line 2: expected 4 columns (empty, name, remark, value) but found 3"},
      {"#\tc\n\n\tA\t\t1\nB\t\t\t2\n",
       "Config: 'Bad' line 4: the first column must be empty but holds 'B'"},
      {"\t\tremark\t1\n", "Config: 'Bad' line 1: the name column is empty"},
      {"\tA\t\t1\r\n\tA\t\t2\r\n", "Config: 'Bad' line 2: 'A' is given already on line 1"},
      {"   \n",
       "Config: 'Bad' line 1: expected 4 columns (empty, name, remark, value) but found 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_Failures.clear();
    m_Store.LoadConfig("Bad", WriteConfig("Bad", c.text), Box(1));
    // Every case reuses one path, and the request just made must still be answered, with the error
    // of the new text, after everything is unloaded.
    m_Loader.UnloadAll();
    Pump();
    EXPECT_TRUE(m_Successes.empty());
    EXPECT_EQ(m_Failures, (std::vector<std::string>{std::string("Bad: ") + c.error}));
    EXPECT_EQ(m_Store.Count(), 0u);
    EXPECT_NE(Unbox<int>(m_LastUserData.get()), nullptr);
  }
}

TEST_F(ConfigStoreTest, ALineOverTheLengthLimitFailsBeforeItIsSplit) {
  // The second line is 100000 tabs, which would split into 100001 columns. The error names the
  // length and not the column count, which shows which check comes first.
  m_Store.LoadConfig("Wide", WriteConfig("Wide", "\tA\t\t1\n" + std::string(100000, '\t')), {});
  Pump();
  EXPECT_EQ(m_Failures,
            (std::vector<std::string>{
                "Wide: Config: 'Wide' line 2: the line holds 100000 bytes, more than the " +
                std::to_string(kMaxDataLineBytes) + " a line may hold"}));
}

TEST_F(ConfigStoreTest, AMissingAssetOrANameGivenByAnEarlierConfigFails) {
  m_Store.LoadConfig("Gone", "Assets/GameMain/Configs/Gone.txt");
  Pump();
  ASSERT_EQ(m_Failures.size(), 1u);
  EXPECT_EQ(m_Failures[0].rfind("Gone: Config: 'Gone' can not be read (NotExist): ", 0), 0u)
      << m_Failures[0];

  m_Store.LoadConfig("First", WriteConfig("First", "\tA\t\t1\n"));
  m_Store.LoadConfig("Second", WriteConfig("Second", "\tB\t\t2\n\tA\t\t3\n"));
  Pump();
  EXPECT_EQ(m_Successes.size(), 1u);
  ASSERT_EQ(m_Failures.size(), 2u);
  EXPECT_EQ(m_Failures[1],
            "Second: Config: 'Second' line 2: 'A' is given already by another config");
  EXPECT_EQ(m_Store.GetInt("A"), 1);
  EXPECT_FALSE(m_Store.HasConfig("B"));
}

TEST(ShippedConfig, DefaultConfigNamesTheMenuSceneAsRowOne) {
  ComponentRegistry registry;
  AssetLoader loader(test_support::RepoRoot());
  loader.RegisterDefaultImporters(registry);
  ConfigStore store(loader);
  std::string error;
  store.SetLoadFailureCallback([&](const std::string&, const std::string&,
                                   const std::string& message,
                                   const UserData&) { error = message; });
  store.LoadConfig("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt");
  loader.Update(1);
  EXPECT_EQ(error, "");
  EXPECT_EQ(store.GetInt("Scene.Main"), 1);
  // The default given here is the very value that is refused, so a missing Scene.Game fails as
  // well as one equal to the menu's row.
  EXPECT_NE(store.GetInt("Scene.Game", 1), 1);
}

}  // namespace
}  // namespace platform
