#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

FileRead ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes) {
  FileRead result;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return result;
  if (ec) {
    result.status = FileRead::Status::Unreadable;
    result.error = ec.message();
    return result;
  }
  if (status.type() != fs::file_type::regular) {
    result.status = FileRead::Status::NotAFile;
    result.type = status.type();
    return result;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Unreadable;
    result.error = std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = FileRead::Status::NotAFile;
    result.type = fs::file_type::unknown;
    ::close(fd);
    return result;
  }
  const auto told = static_cast<std::uintmax_t>(info.st_size);
  if (told > maxBytes) {
    result.status = FileRead::Status::TooLarge;
    result.size = told;
    ::close(fd);
    return result;
  }
  result.status = FileRead::Status::Read;
  // Straight into the result, with room for the told size and one byte more, so that a file
  // as large as told ends with the next read; one that grows (or whose size is not told,
  // /proc) gets more room in blocks. Reading small pieces costs a large share of the
  // browser's start, and so does a block filled for every file.
  constexpr std::size_t kBlock = std::size_t{64} * 1024;
  std::size_t filled = 0;
  result.bytes.resize(static_cast<std::size_t>(told) + 1);
  for (;;) {
    if (filled == result.bytes.size()) result.bytes.resize(filled + kBlock);
    const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result.status = FileRead::Status::Unreadable;
      result.error = std::strerror(errno);
      result.failedWhileReading = true;
      result.size = filled;
      result.bytes.clear();
      break;
    }
    filled += static_cast<std::size_t>(got);
    if (filled > maxBytes) {
      result.status = FileRead::Status::TooLarge;
      result.size = 0;
      result.bytes.clear();
      break;
    }
  }
  if (result.status == FileRead::Status::Read) result.bytes.resize(filled);
  ::close(fd);
  return result;
}

const char* FileKindName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "not a regular file";
  }
}

}  // namespace platform
