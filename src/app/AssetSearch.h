#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Where a program may find the folder that holds Assets/GameMain, in the order tried.
struct AssetSearch {
  /// The folder the program runs from (empty when unknown).
  std::filesystem::path programDir;
  /// The installed data folder, relative to the program's folder ("../share/seatshuffle"),
  /// so that an installed tree moved to another prefix still finds its data.
  std::filesystem::path dataDirFromProgram;
  /// The installed data folder as configured (CMAKE_INSTALL_FULL_DATADIR/seatshuffle).
  std::filesystem::path installedDataDir;
  /// $XDG_DATA_DIRS as given (unset or empty: "/usr/local/share:/usr/share").
  std::optional<std::string> xdgDataDirs;
  /// The working directory, tried last as the build tree's programs always have.
  std::filesystem::path workingDir;
};

/// The folders to try, in order: beside the program, the installed data folder (relative to
/// the program, then as configured), each absolute entry of $XDG_DATA_DIRS + "/seatshuffle",
/// then the working directory. Each folder appears once.
std::vector<std::filesystem::path> AssetRootCandidates(const AssetSearch& search);

struct AssetRootFound {
  /// The first candidate that holds Assets/GameMain, if any.
  std::optional<std::filesystem::path> root;
  std::vector<std::filesystem::path> tried;
};

AssetRootFound FindAssetRoot(const AssetSearch& search);

/// The search of this process: its executable's folder, the data folder compiled in, the
/// environment and the working directory.
AssetSearch AssetSearchOfThisProgram();

/// The error when no candidate holds the assets, naming every folder tried.
std::string NoAssetsMessage(const std::vector<std::filesystem::path>& tried);

}  // namespace game
