// Where the desktop and headless programs look for Assets/ when --assets is not given.
#include <gtest/gtest.h>

#include "app/AssetSearch.h"
#include "support/RepoPaths.h"

namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

game::AssetSearch Installed(std::optional<std::string> xdgDataDirs) {
  game::AssetSearch search;
  search.programDir = "/opt/game/bin";
  search.dataDirFromProgram = "../share/seatshuffle";
  search.installedDataDir = "/usr/local/share/seatshuffle";
  search.xdgDataDirs = std::move(xdgDataDirs);
  search.workingDir = "/home/player";
  return search;
}

}  // namespace

TEST(AssetSearch, BesideTheProgramThenInstalledThenXdgDataDirsThenWorkingDirectory) {
  const struct {
    std::optional<std::string> xdg;
    Paths middle;  // what comes between the installed folder and the working directory
  } cases[] = {
      {"/srv/data:/usr/share", {"/srv/data/seatshuffle", "/usr/share/seatshuffle"}},
      // Unset or empty: the XDG defaults; /usr/local/share/seatshuffle is already listed.
      {std::nullopt, {"/usr/share/seatshuffle"}},
      {"", {"/usr/share/seatshuffle"}},
      // Relative and empty entries are invalid under the XDG rules and ignored.
      {"relative/dir::/data/", {"/data/seatshuffle"}},
  };
  for (const auto& c : cases) {
    Paths expected = {"/opt/game/bin", "/opt/game/share/seatshuffle",
                      "/usr/local/share/seatshuffle"};
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    expected.emplace_back("/home/player");
    EXPECT_EQ(game::AssetRootCandidates(Installed(c.xdg)), expected) << c.xdg.value_or("(unset)");
  }
}

TEST(AssetSearch, TheFirstFolderHoldingTheAssetsWinsAndAMissOneNamesEveryPlaceTried) {
  test_support::TempDir dir;
  game::AssetSearch search;
  search.programDir = dir.Path() / "bin";
  search.dataDirFromProgram = "../share/seatshuffle";
  search.xdgDataDirs = (dir.Path() / "xdg").string();
  search.workingDir = dir.Path() / "work";

  const game::AssetRootFound none = game::FindAssetRoot(search);
  EXPECT_EQ(none.root, std::nullopt);
  ASSERT_EQ(none.tried.size(), 4u);
  const std::string message = game::NoAssetsMessage(none.tried);
  for (const fs::path& place : none.tried)
    EXPECT_NE(message.find(place.string()), std::string::npos) << message;

  // An Assets/ without GameMain, or a file named GameMain, is not the game's data.
  fs::create_directories(dir.Path() / "bin" / "Assets");
  fs::create_directories(dir.Path() / "xdg" / "seatshuffle" / "Assets");
  { std::ofstream(dir.Path() / "xdg" / "seatshuffle" / "Assets" / "GameMain") << "x"; }
  fs::create_directories(dir.Path() / "work" / "Assets" / "GameMain");
  EXPECT_EQ(game::FindAssetRoot(search).root, dir.Path() / "work");

  fs::create_directories(dir.Path() / "share" / "seatshuffle" / "Assets" / "GameMain");
  const game::AssetRootFound installed = game::FindAssetRoot(search);
  EXPECT_EQ(installed.root, dir.Path() / "share" / "seatshuffle");
  EXPECT_EQ(installed.tried.size(), 2u) << "the search stops at the first hit";
}
