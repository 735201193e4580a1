#pragma once

#include <functional>
#include <string_view>

namespace platform {

/// Calls visit with every data line of a table or config text, with its 1-based line
/// number in the file. Lines end at '\n' (a '\r' before it is dropped, so CRLF files
/// read alike); a UTF-8 byte order mark at the start is skipped; empty lines and lines
/// whose first character is '#' (headers, comments) are not data lines. Stops early
/// when visit returns false; returns false then.
bool ForEachDataLine(std::string_view text,
                     const std::function<bool(int lineNumber, std::string_view line)>& visit);

}  // namespace platform
