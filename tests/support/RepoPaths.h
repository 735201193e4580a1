#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace test_support {

/// The repository root (set by ctest through SEATSHUFFLE_ROOT; the working directory
/// otherwise), where the shipped Assets/ folder lives.
inline std::filesystem::path RepoRoot() {
  if (const char* root = std::getenv("SEATSHUFFLE_ROOT")) return root;
  return std::filesystem::current_path();
}

/// A fresh, empty directory for one test, removed when the object goes.
class TempDir {
 public:
  TempDir() {
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0;; ++i) {
      m_Path = base / ("seatshuffle-test-" + std::to_string(::getpid()) + "-" +
                       std::to_string(s_Counter++));
      std::error_code ec;
      if (std::filesystem::create_directory(m_Path, ec)) break;
      if (i > 1000) std::abort();
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
  static inline int s_Counter = 0;
};

/// The whole file at path, byte for byte; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// Writes contents to the file at path byte for byte, making its folders first.
inline void WriteFile(const std::filesystem::path& path, std::string_view contents) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

}  // namespace test_support
