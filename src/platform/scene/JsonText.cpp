#include "platform/scene/JsonText.h"

#include <vector>

namespace platform {

using nlohmann::json;

std::string JsonExcerpt(const json& value, std::size_t maxBytes) {
  struct Open {
    const json* container;
    json::const_iterator next;
  };
  std::string out;
  std::vector<Open> open;
  // Writes a scalar whole, or the opening bracket of a container it then walks.
  const auto write = [&](const json& item) {
    if (item.is_array() || item.is_object()) {
      out += item.is_array() ? '[' : '{';
      open.push_back({&item, item.cbegin()});
    } else if (item.is_string()) {
      out += json(Excerpt(item.get_ref<const std::string&>(), maxBytes)).dump();
    } else {
      out += item.dump();
    }
  };
  write(value);
  while (!open.empty() && out.size() <= maxBytes) {
    Open& top = open.back();
    if (top.next == top.container->cend()) {
      out += top.container->is_array() ? ']' : '}';
      open.pop_back();
      continue;
    }
    if (top.next != top.container->cbegin()) out += ',';
    const auto item = top.next++;
    if (top.container->is_object()) out += json(Excerpt(item.key(), maxBytes)).dump() + ':';
    write(*item);  // may grow open; top is not used after this
  }
  return Excerpt(out, maxBytes);
}

}  // namespace platform
