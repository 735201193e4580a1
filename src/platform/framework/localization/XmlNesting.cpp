#include "platform/framework/localization/XmlNesting.h"

#include <cstddef>

namespace platform {
namespace {

/// Walks the text with rapidxml's rules for what starts and ends an element, counting
/// levels instead of building nodes. Every character class is rapidxml's own.
class XmlScanner {
 public:
  explicit XmlScanner(std::string_view text) : m_Text(text.substr(0, text.find('\0'))) {}

  bool NestsDeeperThan(int maxDepth) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (m_Text.starts_with(kByteOrderMark)) m_At = kByteOrderMark.size();
    int depth = 0;
    while (true) {
      if (depth > 0) {
        // Inside an element: text runs up to the next tag.
        while (!AtEnd() && Peek() != '<') ++m_At;
        if (AtEnd()) return false;  // refused: an element left open
      } else {
        SkipWhitespace();
        if (AtEnd() || Peek() != '<') return false;  // done, or refused text outside
      }
      if (depth > 0 && Peek(1) == '/') {
        // A closing tag: rapidxml does not compare its name.
        m_At += 2;
        while (!AtEnd() && IsNameChar(Peek())) ++m_At;
        SkipWhitespace();
        if (Peek() != '>') return false;
        ++m_At;
        --depth;
        continue;
      }
      ++m_At;
      switch (ReadNode()) {
        case Node::Opened:
          if (++depth > maxDepth) return true;
          break;
        case Node::Closed:
          break;
        case Node::Refused:
          return false;
      }
    }
  }

 private:
  enum class Node { Opened, Closed, Refused };

  static bool IsWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  // rapidxml: a node name is anything but whitespace, / > ? and NUL; an attribute name
  // also stops at < = and !.
  static bool IsNameChar(char c) { return !IsWhitespace(c) && c != '/' && c != '>' && c != '?'; }
  static bool IsAttributeNameChar(char c) {
    return IsNameChar(c) && c != '<' && c != '=' && c != '!';
  }

  bool AtEnd() const { return m_At >= m_Text.size(); }
  char Peek(std::size_t ahead = 0) const {
    return m_At + ahead < m_Text.size() ? m_Text[m_At + ahead] : '\0';
  }
  bool LookingAt(std::string_view word) const { return m_Text.substr(m_At).starts_with(word); }
  void SkipWhitespace() {
    while (!AtEnd() && IsWhitespace(Peek())) ++m_At;
  }
  /// Moves past the next end marker; false when the text ends first.
  bool SkipPast(std::string_view end) {
    const std::size_t found = m_Text.find(end, m_At);
    if (found == std::string_view::npos) return false;
    m_At = found + end.size();
    return true;
  }

  /// Reads what follows a '<' that opens no closing tag.
  Node ReadNode() {
    // Each search for an end marker starts where rapidxml's does: after the opener.
    if (Peek() == '?') {
      ++m_At;
      return SkipPast("?>") ? Node::Closed : Node::Refused;
    }
    if (Peek() == '!') {
      if (LookingAt("!--")) {
        m_At += 3;
        return SkipPast("-->") ? Node::Closed : Node::Refused;
      }
      if (LookingAt("![CDATA[")) {
        m_At += 8;
        return SkipPast("]]>") ? Node::Closed : Node::Refused;
      }
      if (LookingAt("!DOCTYPE") && IsWhitespace(Peek(8))) {
        m_At += 9;
        return SkipDoctype();
      }
      ++m_At;
      return SkipPast(">") ? Node::Closed : Node::Refused;
    }
    return ReadElementTag();
  }

  /// A DOCTYPE ends at the first '>' outside its [ ] brackets, which nest.
  Node SkipDoctype() {
    while (!AtEnd()) {
      const char c = m_Text[m_At++];
      if (c == '>') return Node::Closed;
      if (c != '[') continue;
      for (int brackets = 1; brackets > 0; ++m_At) {
        if (AtEnd()) return Node::Refused;
        if (Peek() == '[') ++brackets;
        if (Peek() == ']') --brackets;
      }
    }
    return Node::Refused;
  }

  /// An element's start tag: its name, its attributes, then '>' or "/>".
  Node ReadElementTag() {
    const std::size_t nameStart = m_At;
    while (!AtEnd() && IsNameChar(Peek())) ++m_At;
    if (m_At == nameStart) return Node::Refused;
    SkipWhitespace();
    while (!AtEnd() && IsAttributeNameChar(Peek())) {
      while (!AtEnd() && IsAttributeNameChar(Peek())) ++m_At;
      SkipWhitespace();
      if (Peek() != '=') return Node::Refused;
      ++m_At;
      SkipWhitespace();
      const char quote = Peek();
      if (quote != '"' && quote != '\'') return Node::Refused;
      ++m_At;
      const std::size_t end = m_Text.find(quote, m_At);
      if (end == std::string_view::npos) return Node::Refused;
      m_At = end + 1;
      SkipWhitespace();
    }
    if (Peek() == '>') {
      ++m_At;
      return Node::Opened;
    }
    if (Peek() == '/' && Peek(1) == '>') {
      m_At += 2;
      return Node::Closed;
    }
    return Node::Refused;
  }

  std::string_view m_Text;
  std::size_t m_At = 0;
};

}  // namespace

bool XmlNestsDeeperThan(std::string_view text, int maxDepth) {
  return XmlScanner(text).NestsDeeperThan(maxDepth);
}

}  // namespace platform
