#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

/// What ReadRegularFile found at a path.
struct FileRead {
  enum class Status {
    Read,
    Missing,
    /// A folder, a pipe, a socket, a device (see type).
    NotAFile,
    /// It could not be looked at, opened or read to its end (see error).
    Unreadable,
    /// More bytes than the caller's limit.
    TooLarge,
  };
  Status status = Status::Missing;
  /// The whole file, when Read.
  std::string bytes;
  /// NotAFile: what stands at the path.
  std::filesystem::file_type type = std::filesystem::file_type::none;
  /// TooLarge: the size the file system told, or 0 when the file only grew past the limit
  /// while it was read. Unreadable while reading: the bytes read before the failure.
  std::uintmax_t size = 0;
  /// Unreadable: the system's words for why.
  std::string error;
  /// Unreadable: the failure came part way through the reading, not at the look or the open.
  bool failedWhileReading = false;
};

/// Reads the file at path, at most maxBytes of it, only if it is a regular file. Its type
/// is checked before it is opened (a folder would read as empty, a pipe would wait for a
/// writer) and it is opened without blocking, so that a pipe put in its place after the
/// check does not hang the caller either. The limit holds while reading too, for a file
/// that grows or whose size is not told (/proc).
FileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

/// "a folder", "a named pipe", "a socket", "a device", else "not a regular file".
const char* FileKindName(std::filesystem::file_type type);

}  // namespace platform
