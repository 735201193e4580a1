// Runs a fuzz harness once over every input given, without a fuzzing engine: each file
// named on the command line, and each file of each folder named (names starting with '.'
// left out), in name order. The regression test of a corpus and of the crash inputs under
// a compiler without libFuzzer. Exits 2 for a path that does not exist or can not be read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool CollectInputs(const std::filesystem::path& path, std::vector<std::filesystem::path>& inputs) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    inputs.push_back(path);
    return true;
  }
  if (!std::filesystem::is_directory(path, ec)) {
    std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", path.c_str());
    return false;
  }
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && !name.starts_with(".")) found.push_back(entry.path());
  }
  if (ec) {
    std::fprintf(stderr, "replay: can not list %s: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  std::sort(found.begin(), found.end());
  inputs.insert(inputs.end(), found.begin(), found.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i)
    if (!CollectInputs(argv[i], inputs)) return 2;

  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    if (file.bad() || !file.is_open()) {
      std::fprintf(stderr, "replay: can not read %s\n", input.c_str());
      return 2;
    }
    // Named before it runs, so a crash report follows the name of its input.
    std::printf("running %s (%zu bytes)\n", input.c_str(), bytes.size());
    std::fflush(stdout);
    // A heap copy of exactly the input's size (never null, as libFuzzer's), so that
    // reading past its end is caught.
    const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
