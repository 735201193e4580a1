#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RepoPaths.h"

namespace test_support {

/// The shipped assets with one file of Assets/GameMain replaced (a damaged template, a
/// table without a row): a fresh folder of links to the repository's files, except along
/// the replaced file's path, whose folders are real and whose file holds the given text.
class AssetsWithReplacedFile {
 public:
  /// file is relative to Assets/GameMain ("Entities/Seat.template.json").
  AssetsWithReplacedFile(const std::filesystem::path& file, const std::string& text) {
    namespace fs = std::filesystem;
    fs::path shipped = fs::absolute(RepoRoot() / "Assets/GameMain");
    fs::path copy = m_Dir.Path() / "Assets/GameMain";
    for (const fs::path& part : file) {
      fs::create_directories(copy);
      for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != part)
          fs::create_symlink(entry.path(), copy / entry.path().filename());
      shipped /= part;
      copy /= part;
    }
    std::ofstream(copy, std::ios::binary) << text;
  }

  /// The folder that holds Assets/, as a game's asset root.
  const std::filesystem::path& Root() const { return m_Dir.Path(); }

 private:
  TempDir m_Dir;  // removing it removes the links, never what they point at
};

/// The text of a shipped file of Assets/GameMain, to damage a copy of it.
inline std::string ShippedText(const std::filesystem::path& file) {
  std::ifstream in(RepoRoot() / "Assets/GameMain" / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
