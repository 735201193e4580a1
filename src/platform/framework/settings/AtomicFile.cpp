/*
 * Replaces a file in such a way that its name leads to either the old contents or the complete new
 * ones. The data goes to a temporary file beside the target, is flushed and closed, and only then
 * renamed over it; syncing the directory comes last. A failing step describes itself in error and
 * returns false, and until the rename the old file stays untouched.
 */
#include "platform/framework/settings/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

std::string Describe(const char* step, const std::filesystem::path& path, int errorNumber) {
  return fmt::format("{} '{}': {}", step, path.string(), std::strerror(errorNumber));
}

// fsync, tried again when a signal interrupts it; errno tells why it failed.
int SyncFile(int fd) {
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    // A write may take less than it was given: if 4096 of 10000 bytes go out, the next round sends
    // the remaining 5904.
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a directory (EINVAL);
// there the rename is as durable as it gets.
bool SyncDirectory(const std::filesystem::path& directory, std::string& error) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Describe("can not open directory", directory, errno);
    return false;
  }
  const int result = SyncFile(fd);
  // Saved at once, since close may overwrite errno.
  const int syncError = errno;
  ::close(fd);
  if (result != 0 && syncError != EINVAL && syncError != ENOTSUP) {
    error = Describe("can not flush directory", directory, syncError);
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error) {
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = fmt::format("can not create directory '{}': {}", directory.string(), ec.message());
    return false;
  }

  // Kept in the target's directory because rename works only within one file system.
  std::filesystem::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Describe("can not create", temp, errno);
    return false;
  }
  bool ok = WriteAll(fd, contents);
  // Holds the errno of the first step that failed; close replaces it only when everything before
  // it went well.
  int failure = ok ? 0 : errno;
  if (ok && SyncFile(fd) != 0) {
    ok = false;
    failure = errno;
  }
  // close can report a delayed write error (NFS and the like).
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    error = Describe("can not write", temp, failure);
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Describe("can not replace", path, errno);
    std::filesystem::remove(temp, ec);
    return false;
  }
  // The new file is already in place here, so false means that the rename may not survive a crash,
  // not that the old contents are back.
  return SyncDirectory(directory, error);
}

}  // namespace platform
