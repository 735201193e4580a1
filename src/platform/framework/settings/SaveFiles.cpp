/*
 * Does the file-system work around one save file: reading it under a size limit, moving a damaged
 * one out of the way, keeping the version before it and clearing leftover temporaries. Each
 * neighbouring name is the full save path plus a suffix, so the renames and hard links stay within
 * one folder. Nothing is remembered between calls: the damaged saves are listed afresh from the
 * folder, and their names alone give their order. KeepPreviousCopy has to run before a new save
 * takes over the path, because it captures what the path holds at that moment.
 */
#include "platform/framework/settings/SaveFiles.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/framework/settings/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  // += appends text without a separator, so "settings.json" becomes "settings.json.prev"; the /
  // operator would name a child of it instead.
  result += std::string(suffix);
  return result;
}

constexpr std::string_view kKeptAsideInfix = ".bad-";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

// The format has to stay in step with kStampLength and ParseKeptAsideSuffix, or the files named
// with it would no longer be listed, numbered or pruned.
std::string Stamp(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A kept-aside file's place in time: its stamp, then its "-N" (1 without one).
struct KeptAside {
  fs::path path;
  std::string stamp;
  int number = 1;
};

// Reads "STAMP" or "STAMP-N" after "NAME.bad-"; false for any other name.
bool ParseKeptAsideSuffix(std::string_view suffix, KeptAside& into) {
  if (suffix.size() < kStampLength) return false;
  const std::string_view stamp = suffix.substr(0, kStampLength);
  for (std::size_t i = 0; i < kStampLength; ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (i == 8 ? stamp[i] != '-' : !digit) return false;
  }
  into.stamp = stamp;
  into.number = 1;
  const std::string_view rest = suffix.substr(kStampLength);
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest[0] != '-') return false;
  const auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), into.number);
  // The whole rest must be the number, so "-2x" fails, and so does one too big for an int. "-1"
  // fails too, since the first file of a second carries no number.
  return ec == std::errc() && end == rest.data() + rest.size() && into.number >= 2;
}

// The kept-aside files of path, newest first.
std::vector<KeptAside> ListKeptAside(const fs::path& path) {
  // A bare file name has an empty parent, which can not be opened as a folder.
  const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string prefix = path.filename().string() + std::string(kKeptAsideInfix);
  std::vector<KeptAside> kept;
  std::error_code ec;
  // A folder that can not be opened gives an empty range here, and so an empty list.
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
    KeptAside file;
    file.path = entry.path();
    if (ParseKeptAsideSuffix(std::string_view(name).substr(prefix.size()), file))
      kept.push_back(std::move(file));
  }
  std::sort(kept.begin(), kept.end(), [](const KeptAside& a, const KeptAside& b) {
    // Stamps have a fixed width with the year first, so text order is time order. Numbers compare
    // as integers, which puts "-10" after "-9".
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
  });
  return kept;
}

// Removes the oldest kept-aside files of path beyond the newest keep.
void PruneKeptAside(const fs::path& path, std::size_t keep) {
  const std::vector<KeptAside> kept = ListKeptAside(path);
  std::error_code ec;
  // With 7 files and keep 5, indexes 5 and 6 go, the two oldest.
  for (std::size_t i = keep; i < kept.size(); ++i) {
    if (fs::remove(kept[i].path, ec)) {
      Log::Info("Settings: removed the old damaged save '{}'.", kept[i].path.string());
    }
  }
}

}  // namespace

fs::path PreviousCopyPath(const fs::path& path) { return WithSuffix(path, ".prev"); }

FileRead ReadSaveFile(const fs::path& path) {
  FileRead file = ReadRegularFile(path, kSaveFileMaxBytes);
  if (file.status == FileRead::Status::NotAFile)
    file.error =
        file.type == fs::file_type::directory ? "it is a folder" : "it is not a regular file";
  else if (file.status == FileRead::Status::TooLarge)
    file.error = fmt::format("it is bigger than {} bytes", kSaveFileMaxBytes);
  return file;
}

fs::path KeepAsideDamaged(const fs::path& path, std::time_t now, std::size_t keep,
                          std::string& error) {
  const std::string stamp = Stamp(now);
  const fs::path base = WithSuffix(path, std::string(kKeptAsideInfix) + stamp);
  // After the newest of this second, so that a name freed by pruning is never used again.
  int number = 1;
  for (const KeptAside& file : ListKeptAside(path)) {
    // If only "-3" is left of this second, the next name is "-4", not the free base name, which
    // would sort as older.
    if (file.stamp == stamp) number = std::max(number, file.number + 1);
  }
  std::error_code ec;
  for (const int last = number + 1000; number < last; ++number) {
    fs::path candidate = number == 1 ? base : WithSuffix(base, "-" + std::to_string(number));
    // rename would silently replace an existing file, so the name must be free first.
    // symlink_status does not follow links, so a dangling link counts as taken, as does a name
    // whose status can not be read.
    if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
    if (::rename(path.c_str(), candidate.c_str()) != 0) {
      error =
          fmt::format("can not rename it to '{}': {}", candidate.string(), std::strerror(errno));
      return {};
    }
    // Pruning follows the rename so that the new file counts towards keep; keep must be at least 1
    // for the returned name to remain.
    PruneKeptAside(path, keep);
    return candidate;
  }
  error = fmt::format("every name from '{}' on is taken", base.string());
  return {};
}

bool KeepPreviousCopy(const fs::path& path, std::string_view contents, std::string& error) {
  const fs::path previous = PreviousCopyPath(path);
  const fs::path linkTemp = WithSuffix(previous, ".tmp");
  ::unlink(linkTemp.c_str());
  // link refuses an existing name, hence the temporary one and the rename over the old copy. Both
  // names then share one file, so the next save must replace path by rename; writing into it in
  // place would change the previous copy too.
  if (::link(path.c_str(), linkTemp.c_str()) == 0) {
    if (::rename(linkTemp.c_str(), previous.c_str()) == 0) return true;
    error = fmt::format("can not replace '{}': {}", previous.string(), std::strerror(errno));
    ::unlink(linkTemp.c_str());
    return false;
  }
  // No hard links here (the browser's file system has none): copy the bytes.
  return WriteFileAtomically(previous, contents, error);
}

void RemoveStaleTemporaries(const fs::path& path) {
  for (const fs::path& temp :
       {WithSuffix(path, ".tmp"), WithSuffix(PreviousCopyPath(path), ".tmp")}) {
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(temp, ec).type();
    // fs::remove would also delete an empty folder, so the type is checked first. For a symlink,
    // the link itself goes and its target stays.
    if (type != fs::file_type::regular && type != fs::file_type::symlink) continue;
    if (fs::remove(temp, ec))
      Log::Info("Settings: removed '{}', left by an unfinished save.", temp.string());
  }
}

}  // namespace platform
