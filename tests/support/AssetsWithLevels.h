#pragma once

#include <filesystem>

#include "support/RepoPaths.h"

namespace test_support {

/// The shipped assets with another level catalogue: a fresh folder whose Assets/GameMain
/// entries link to the repository's, except Levels/, which holds the given catalogue as
/// LevelData.json beside links to the other shipped level files. Tests that play a board
/// they know by heart use it, so that redesigning the shipped levels leaves them alone.
class AssetsWithLevels {
 public:
  explicit AssetsWithLevels(const std::filesystem::path& levelData) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::absolute(RepoRoot() / "Assets/GameMain");
    const fs::path gameMain = m_Dir.Path() / "Assets/GameMain";
    fs::create_directories(gameMain / "Levels");
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Levels")
        fs::create_directory_symlink(entry.path(), gameMain / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Levels"))
      if (entry.path().filename() != "LevelData.json")
        fs::create_symlink(entry.path(), gameMain / "Levels" / entry.path().filename());
    fs::copy_file(levelData, gameMain / "Levels/LevelData.json");
  }

  /// The folder that holds Assets/, as a game's asset root.
  const std::filesystem::path& Root() const { return m_Dir.Path(); }

 private:
  TempDir m_Dir;  // removing it removes the links, never what they point at
};

/// Six small levels on the smallest bus: 1-3 normal with one queue, 4 hard, 5 super hard,
/// 6 timed (90 s) with two queues (colours 1, 2 and 3, 1). One copy per test program.
inline const AssetsWithLevels& TestLevels() {
  static const AssetsWithLevels assets(RepoRoot() / "tests/support/fixtures/TestLevels.json");
  return assets;
}

/// One level on the largest bus with a fixed seat of every colour, two fixed double seats
/// (colours 4 and 7) and a movable seat of every colour; three passengers of colour 1.
inline const AssetsWithLevels& FixedSeatLevels() {
  static const AssetsWithLevels assets(RepoRoot() / "tests/support/fixtures/FixedSeatLevels.json");
  return assets;
}

}  // namespace test_support
