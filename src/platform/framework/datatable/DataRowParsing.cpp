#include "platform/framework/datatable/DataRowParsing.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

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
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// from_chars refuses a leading '+', which designers do write.
std::string_view DropPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

DataRowColumns SplitDataRow(std::string_view dataRowText) {
  DataRowColumns columns;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = dataRowText.find('\t', start);
    if (tab == std::string_view::npos) {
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
    throw DataRowError(column, fmt::format("the column is missing (the line has {} column{})", columns.size(),
                                           columns.size() == 1 ? "" : "s"));
  }
  return columns[static_cast<std::size_t>(column)];
}

int ParseInt(std::string_view cell, int column) {
  const std::string_view text = DropPlus(TrimSpaces(cell));
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw DataRowError(column, fmt::format("'{}' is out of range", cell));
  }
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw DataRowError(column, fmt::format("'{}' is not a number", cell));
  }
  return value;
}

float ParseFloat(std::string_view cell, int column) {
  const std::string_view text = DropPlus(TrimSpaces(cell));
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw DataRowError(column, fmt::format("'{}' is out of range", cell));
  }
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw DataRowError(column, fmt::format("'{}' is not a number", cell));
  }
  if (!std::isfinite(value)) {
    throw DataRowError(column, fmt::format("'{}' is not a finite number", cell));
  }
  return value;
}

bool ParseBool(std::string_view cell, int column) {
  const std::string_view text = TrimSpaces(cell);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  throw DataRowError(column, fmt::format("'{}' is not True or False", cell));
}

int ParseInt(const DataRowColumns& columns, int column) { return ParseInt(GetColumn(columns, column), column); }

float ParseFloat(const DataRowColumns& columns, int column) {
  return ParseFloat(GetColumn(columns, column), column);
}

bool ParseBool(const DataRowColumns& columns, int column) { return ParseBool(GetColumn(columns, column), column); }

}  // namespace platform
