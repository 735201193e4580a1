/*
 * Finds the folder that holds the game's assets. AssetSearchOfThisProgram gathers the places from
 * the process and its build settings, AssetRootCandidates turns them into an ordered list, and
 * FindAssetRoot probes that list until one fits. The folders it tried can then go to
 * NoAssetsMessage. Places that could not be determined stay empty and drop out of the list.
 */
#include "app/AssetSearch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace game {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDefaultXdgDataDirs = "/usr/local/share:/usr/share";

// Compares normalised text without asking the disk: "/opt/bin/../share/seatshuffle" becomes
// "/opt/share/seatshuffle" and is dropped if that is already listed. The earlier position wins.
void AddOnce(std::vector<fs::path>& list, const fs::path& folder) {
  if (folder.empty()) return;
  const fs::path clean = folder.lexically_normal();
  if (std::find(list.begin(), list.end(), clean) == list.end()) list.push_back(clean);
}

bool HoldsAssets(const fs::path& root) {
  std::error_code error;
  return fs::is_directory(root / "Assets" / "GameMain", error);
}

}  // namespace

std::vector<fs::path> AssetRootCandidates(const AssetSearch& search) {
  std::vector<fs::path> list;
  // With an empty program folder the join below would give a bare relative path, which would
  // resolve against the working directory.
  if (!search.programDir.empty()) {
    AddOnce(list, search.programDir);
    if (!search.dataDirFromProgram.empty())
      AddOnce(list, search.programDir / search.dataDirFromProgram);
  }
  AddOnce(list, search.installedDataDir);
  std::string_view dirs = kDefaultXdgDataDirs;
  if (search.xdgDataDirs && !search.xdgDataDirs->empty()) dirs = *search.xdgDataDirs;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const fs::path entry(dirs.substr(0, colon));
    // The XDG rules: relative entries are invalid and ignored.
    if (entry.is_absolute()) AddOnce(list, entry / "seatshuffle");
    // The last entry has no colon. Going on would compute npos + 1, which wraps to 0, removes
    // nothing and loops forever.
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  AddOnce(list, search.workingDir);
  return list;
}

AssetRootFound FindAssetRoot(const AssetSearch& search) {
  AssetRootFound found;
  for (const fs::path& candidate : AssetRootCandidates(search)) {
    found.tried.push_back(candidate);
    if (HoldsAssets(candidate)) {
      found.root = candidate;
      break;
    }
  }
  return found;
}

AssetSearch AssetSearchOfThisProgram() {
  AssetSearch search;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) search.programDir = program.parent_path();
  search.dataDirFromProgram = SEATSHUFFLE_DATA_DIR_FROM_PROGRAM;
  search.installedDataDir = SEATSHUFFLE_INSTALLED_DATA_DIR;
  if (const char* dirs = std::getenv("XDG_DATA_DIRS")) search.xdgDataDirs = dirs;
  search.workingDir = fs::current_path(error);
  return search;
}

std::string NoAssetsMessage(const std::vector<fs::path>& tried) {
  std::string places;
  for (const fs::path& folder : tried)
    places += fmt::format("{0}'{1}'", places.empty() ? "" : ", ", folder.string());
  return fmt::format(
      "Seat Shuffle: no Assets/GameMain folder in any of {0}; pass the folder that holds Assets/ "
      "with --assets.",
      places);
}

}  // namespace game
