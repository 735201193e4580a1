#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/FileRead.h"

namespace platform {

// The files kept beside a save file PATH, all in its folder:
//   PATH.tmp                      the next version while it is written (AtomicFile)
//   PATH.prev                     the save before the current one
//   PATH.bad-YYYYMMDD-HHMMSS[-N]  saves that were damaged, kept aside untouched

std::filesystem::path PreviousCopyPath(const std::filesystem::path& path);

inline constexpr std::size_t kSaveFileMaxBytes = 8u << 20;

/// Reads the save at path through ReadRegularFile (never waiting on a pipe or a device),
/// at most kSaveFileMaxBytes; unless it was read or is missing, `error` words why for the
/// settings log.
FileRead ReadSaveFile(const std::filesystem::path& path);

/// Renames the file at path to PATH.bad-STAMP (STAMP the local time now, with "-2", "-3"...
/// when that name is taken), so that no later damaged save lands on it, then removes the
/// oldest of those files beyond the newest keep. Returns the new name; empty with a
/// description in error when the rename failed (the file is then where it was).
std::filesystem::path KeepAsideDamaged(const std::filesystem::path& path, std::time_t now,
                                       std::size_t keep, std::string& error);

/// Makes PATH.prev hold what the file at path holds now, replacing the old PATH.prev in one
/// rename, so that one of the two always exists: a hard link to the file where the file
/// system has them, else contents (which must be the file's bytes) written atomically.
/// False with a description in error when neither worked; PATH.prev is then unchanged.
bool KeepPreviousCopy(const std::filesystem::path& path, std::string_view contents,
                      std::string& error);

/// Removes the temporary files a crash in the middle of a save leaves (PATH.tmp and
/// PATH.prev.tmp). Only files are removed; anything else there is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace platform
