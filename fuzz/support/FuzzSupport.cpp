/*
 * Gives the harnesses their shared process-wide setup: the log switch, the source tree, whole-file
 * reads and writes, and one scratch folder. The file helpers and the folder's creation end in Die
 * on failure, and its abort shows up as a crash instead of a quietly passing input. The log switch
 * and the folder sit in function-local statics, so the first call does the work and later calls
 * reuse it.
 */
#include "support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace fuzz {
namespace {

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "fuzz harness: %s\n", message.c_str());
  std::abort();
}

class OwnScratchDir {
 public:
  OwnScratchDir() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "seatshuffle-fuzz-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data()))
      Die("can not make a folder under the temporary directory");
    // mkdtemp has replaced the X's in place, so pattern now holds the real folder name.
    m_Path = pattern;
  }
  ~OwnScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  OwnScratchDir(const OwnScratchDir&) = delete;
  OwnScratchDir& operator=(const OwnScratchDir&) = delete;
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace

void QuietLogOnce() {
  static const bool quiet = [] {
    const char* wanted = std::getenv("SEATSHUFFLE_FUZZ_LOG");
    // Unset, empty and "0" all mean quiet; "1" keeps the console log.
    const bool keep = wanted && *wanted && std::string_view(wanted) != "0";
    platform::Log::SetConsoleEnabled(keep);
    return !keep;
  }();
  (void)quiet;
}

std::filesystem::path SourceRoot() {
  const char* root = std::getenv("SEATSHUFFLE_ROOT");
  return root && *root ? std::filesystem::path(root)
                       : std::filesystem::path(SEATSHUFFLE_SOURCE_DIR);
}

std::string ReadFileOrDie(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Die("can not read " + path.string() + " (set SEATSHUFFLE_ROOT to the source tree)");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileOrDie(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Tested after close, which flushes: a failed open, write or flush leaves the stream failed, so
  // one check covers all three.
  if (!file) Die("can not write " + path.string());
}

const std::filesystem::path& ScratchDir() {
  static const OwnScratchDir dir;
  return dir.Path();
}

}  // namespace fuzz
