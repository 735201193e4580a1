#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// The longest data line a table or config may hold, and the most columns one line may
/// split into. Shipped lines are a few dozen bytes and a dozen columns; the limits are
/// checked before a line is split, so a hostile line costs no memory.
inline constexpr std::size_t kMaxDataLineBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kMaxDataLineColumns = 256;

/// Empty when the line is within both limits, else what is wrong with it, for example
/// "the line holds 104857600 bytes, more than the 65536 a line may hold".
std::string DataLineLimitProblem(std::string_view line);

/// Calls visit with every data line of a table or config text, with its 1-based line
/// number in the file. Lines end at '\n' (a '\r' before it is dropped, so CRLF files
/// read alike); a UTF-8 byte order mark at the start is skipped; empty lines and lines
/// whose first character is '#' (headers, comments) are not data lines. Stops early
/// when visit returns false; returns false then.
bool ForEachDataLine(std::string_view text,
                     const std::function<bool(int lineNumber, std::string_view line)>& visit);

}  // namespace platform
