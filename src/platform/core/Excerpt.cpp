#include "platform/core/Excerpt.h"

namespace platform {

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
  std::size_t cut = text.size();
  if (cut > maxBytes) {
    cut = maxBytes;
    // Step back off the continuation bytes of a character the cut would split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out(text.substr(0, cut));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  if (cut < text.size()) out += "…";
  return out;
}

}  // namespace platform
