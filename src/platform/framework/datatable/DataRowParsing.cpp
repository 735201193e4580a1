/*
 * Splits a data line at tabs and turns single cells into integers, floats and booleans. A cell is
 * trimmed, and for numbers loses a leading plus, before it must match as a whole; one that fails
 * throws a DataRowError with the column the caller passed in. The overloads on a split line fetch
 * the cell through GetColumn first, so a missing column and a bad cell reach the caller as the
 * same exception type.
 */
#include "platform/framework/datatable/DataRowParsing.h"

#include <fmt/format.h>
#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Excerpt.h"

namespace platform {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Changes ASCII letters only, so the result does not depend on the locale.
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The number readers refuse a leading '+', which designers do write.
std::string_view DropPlus(std::string_view text) {
  // "+5" becomes "5", while "+-5", "++5" and a lone "+" keep the plus and are refused later as not
  // a number.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal with a point: [-]digits[.digits][e[+-]digits] (either side of the point
// may be empty, not both), or inf, infinity, nan. No spaces, no hexadecimal.
bool IsDecimalText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::string_view word = text.substr(i);
  if (EqualsIgnoringCase(word, "inf") || EqualsIgnoringCase(word, "infinity") ||
      EqualsIgnoringCase(word, "nan"))
    return true;
  // Counts both sides of the point together: "5." and ".5" each give 1 and pass, "." gives 0 and
  // fails.
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // A character left over refuses the text: "1,5" stops at the comma with i at 1 of 3, and "0x10"
  // stops at the x.
  return i == text.size();
}

// The "C" locale, made once: strtof_l under it reads a decimal point whatever locale the
// process runs in. (Float from_chars would do, but the browser's C++ library lacks it.)
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

DataRowColumns SplitDataRow(std::string_view dataRowText) {
  DataRowColumns columns;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = dataRowText.find('\t', start);
    if (tab == std::string_view::npos) {
      // What follows the last tab is a column too, even when empty: "a\t" gives "a" and "", and an
      // empty line gives one empty column.
      columns.emplace_back(dataRowText.substr(start));
      break;
    }
    columns.emplace_back(dataRowText.substr(start, tab - start));
    start = tab + 1;
  }
  return columns;
}

const std::string& GetColumn(const DataRowColumns& columns, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) {
    throw DataRowError(column, fmt::format("the column is missing (the line has {} column{})",
                                           columns.size(), columns.size() == 1 ? "" : "s"));
  }
  return columns[static_cast<std::size_t>(column)];
}

int ParseInt(std::string_view cell, int column) {
  const std::string_view text = DropPlus(TrimSpaces(cell));
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports overflow with its own code, so 99999999999 gets this message and not the
  // one for text that is no number.
  if (error == std::errc::result_out_of_range) {
    throw DataRowError(column, fmt::format("'{}' is out of range", Excerpt(cell)));
  }
  // from_chars is content with a valid start, so "12x" is caught only by end falling short of the
  // text's end.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw DataRowError(column, fmt::format("'{}' is not a number", Excerpt(cell)));
  }
  return value;
}

float ParseFloat(std::string_view cell, int column) {
  const std::string_view text = DropPlus(TrimSpaces(cell));
  if (!IsDecimalText(text))
    throw DataRowError(column, fmt::format("'{}' is not a number", Excerpt(cell)));
  // strtof_l needs a terminating zero, which a string_view does not promise.
  const std::string terminated(text);
  char* end = nullptr;
  // strtof_l does not clear errno on success, so an old ERANGE would make a good number look out
  // of range.
  errno = 0;
  const float value = strtof_l(terminated.c_str(), &end, CLocale());
  if (errno == ERANGE)
    throw DataRowError(column, fmt::format("'{}' is out of range", Excerpt(cell)));
  if (end != terminated.c_str() + terminated.size()) {
    throw DataRowError(column, fmt::format("'{}' is not a number", Excerpt(cell)));
  }
  // IsDecimalText lets inf and nan through, so they end here with a message of their own.
  if (!std::isfinite(value)) {
    throw DataRowError(column, fmt::format("'{}' is not a finite number", Excerpt(cell)));
  }
  return value;
}

bool ParseBool(std::string_view cell, int column) {
  const std::string_view text = TrimSpaces(cell);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  throw DataRowError(column, fmt::format("'{}' is not True or False", Excerpt(cell)));
}

int ParseInt(const DataRowColumns& columns, int column) {
  return ParseInt(GetColumn(columns, column), column);
}

float ParseFloat(const DataRowColumns& columns, int column) {
  return ParseFloat(GetColumn(columns, column), column);
}

bool ParseBool(const DataRowColumns& columns, int column) {
  return ParseBool(GetColumn(columns, column), column);
}

}  // namespace platform
