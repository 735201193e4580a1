#pragma once

#include <string_view>

namespace platform {

/// How deep the elements of a dictionary document may nest (the root element is level 1).
/// The shipped dictionary nests three levels.
inline constexpr int kMaxXmlDepth = 64;

/// True when the elements of an XML text nest deeper than maxDepth. A recursive XML
/// parser (rapidxml) calls itself once an element level, so a text is checked here before
/// it is handed over. The scan reads the text as rapidxml does: comments, CDATA sections,
/// processing instructions, the DOCTYPE and other "<!" declarations, quoted attribute
/// values and self-closing tags open no level; the text ends at its first NUL byte. It
/// stops at the first thing rapidxml would refuse, since the parse ends there too.
bool XmlNestsDeeperThan(std::string_view text, int maxDepth);

}  // namespace platform
