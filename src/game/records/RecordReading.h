#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What a record reader gives back: the records when the text held no problem, else no
/// records and every problem found, each naming its place in the file.
template <typename T>
struct ReadResult {
  std::optional<T> value;
  std::vector<std::string> problems;
  bool Ok() const { return value.has_value(); }
};

/// Reads authored JSON records field by field and collects problems instead of throwing,
/// so one pass reports everything that is wrong with a file. Problems read
/// "<asset>: <where>.<field>: <message>". Any bytes are safe to hand to Parse.
class JsonRecordReader {
 public:
  using Json = nlohmann::json;

  explicit JsonRecordReader(std::string assetLabel) : m_AssetLabel(std::move(assetLabel)) {}

  /// The parsed document, or none after recording why the text is not JSON.
  std::optional<Json> Parse(std::string_view text);

  /// Records a problem at where (empty for the whole file).
  void Problem(std::string_view where, std::string_view message);
  bool HasProblems() const { return !m_Problems.empty(); }

  /// value when it is an object, else nullptr after recording a problem.
  const Json* ExpectObject(const Json& value, std::string_view where);
  /// Records every member of object not named in known.
  void RejectUnknownFields(const Json& object, std::string_view where,
                           std::initializer_list<std::string_view> known);

  // Field readers: a missing field or a value of the wrong kind is recorded and the
  // fallback returned, so reading goes on.
  int Int(const Json& object, std::string_view where, const char* key);
  /// Int held to minimum … maximum: a value outside is recorded ("… is outside 0 … 5999")
  /// and the fallback returned.
  int IntInRange(const Json& object, std::string_view where, const char* key, int minimum,
                 int maximum);
  bool Bool(const Json& object, std::string_view where, const char* key);
  std::string String(const Json& object, std::string_view where, const char* key);
  /// The array under key, or nullptr after recording a problem.
  const Json* Array(const Json& object, std::string_view where, const char* key);

  /// Reads each element of the array under key with read(element, elementWhere).
  template <typename T, typename ReadElement>
  std::vector<T> List(const Json& object, std::string_view where, const char* key,
                      ReadElement read) {
    std::vector<T> items;
    const Json* array = Array(object, where, key);
    if (!array) return items;
    items.reserve(array->size());
    const std::string base = FieldPath(where, key);
    for (std::size_t i = 0; i < array->size(); ++i) {
      items.push_back(read((*array)[i], base + "[" + std::to_string(i) + "]"));
    }
    return items;
  }

  /// The records when nothing was wrong, else the problems.
  template <typename T>
  ReadResult<T> Finish(T records) {
    ReadResult<T> result;
    if (m_Problems.empty()) result.value = std::move(records);
    result.problems = std::move(m_Problems);
    m_Problems.clear();
    return result;
  }

  static std::string FieldPath(std::string_view where, std::string_view key);
  /// A short description of a value for messages: a number as written, "text 'abc'", "an array".
  static std::string Describe(const Json& value);

 private:
  const Json* Field(const Json& object, std::string_view where, const char* key);

  std::string m_AssetLabel;
  std::vector<std::string> m_Problems;
};

}  // namespace game
