/*
 * Walks a text once and hands out views into the caller's buffer, copying nothing; the walk
 * applies no limits itself, so a visitor calls DataLineLimitProblem before splitting.
 */
#include "platform/framework/datatable/TextLines.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

std::string DataLineLimitProblem(std::string_view line) {
  if (line.size() > kMaxDataLineBytes)
    return fmt::format("the line holds {} bytes, more than the {} a line may hold", line.size(),
                       kMaxDataLineBytes);
  // Empty columns count, so 255 tabs make 256 columns and pass, while 256 tabs fail.
  const auto columns = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
  if (columns > kMaxDataLineColumns)
    return fmt::format("the line has {} columns, more than the {} a line may have", columns,
                       kMaxDataLineColumns);
  return {};
}

bool ForEachDataLine(std::string_view text,
                     const std::function<bool(int lineNumber, std::string_view line)>& visit) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final '\n', end is npos and end + 1 would wrap to 0, looping forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Comes before the empty test so that a blank CRLF line, just "\r", is skipped too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!visit(lineNumber, line)) return false;
  }
  return true;
}

}  // namespace platform
