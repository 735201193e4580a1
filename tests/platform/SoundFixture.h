#pragma once

#include <filesystem>
#include <string>

#include "support/RepoPaths.h"

namespace sound_test {

/// A 0.75 s Ogg Vorbis beep that the tests copy into their asset folders.
inline std::filesystem::path BeepOgg() {
  return std::filesystem::path(SEATSHUFFLE_TEST_DATA) / "Beep750ms.ogg";
}
inline constexpr float kBeepSeconds = 0.75f;

inline void CopyBeep(const std::filesystem::path& to) {
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(BeepOgg(), to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace sound_test
