#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "app/window/WindowOptions.h"

namespace game {

/// "540x960" (or "540X960") as a width and height of 64 to 16384 each; nullopt otherwise.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

/// Reads the desktop program's command line into the window session's options. Returns
/// the exit code when the program should stop at once (help printed: 0; a bad argument,
/// explained on standard error: 2), else nullopt.
std::optional<int> ParseDesktopOptions(int argc, const char* const* argv, WindowOptions& options);

}  // namespace game
