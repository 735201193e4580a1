#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// The input as text, bytes unchanged.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Keeps the game's log off the console (set SEATSHUFFLE_FUZZ_LOG=1 to see it): the
/// parsers log every problem they find, and millions of inputs have problems.
void QuietLogOnce();

/// The source tree, for the shipped assets: $SEATSHUFFLE_ROOT, else the tree the harness
/// was built from.
std::filesystem::path SourceRoot();

/// A shipped or fixture file's text; ends the process with a message when it can not be
/// read, since a harness without its fixed inputs would test nothing.
std::string ReadFileOrDie(const std::filesystem::path& path);

/// Replaces path's contents with the bytes; ends the process when that fails.
void WriteFileOrDie(const std::filesystem::path& path, std::string_view bytes);

/// A folder of the process's own under the temporary directory, made on first use and
/// removed at exit.
const std::filesystem::path& ScratchDir();

}  // namespace fuzz
