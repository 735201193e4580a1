#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// Replaces the file at path with contents so that a crash or power loss at any moment
/// leaves either the old file or the new one: the bytes go to "NAME.tmp" in the same
/// directory, are flushed to disk, renamed over the file, and the directory is flushed.
/// Creates a missing directory. On failure returns false with a description in error
/// and leaves the old file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error);

}  // namespace platform
