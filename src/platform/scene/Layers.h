#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// Layer names of the 32 object layers. Layers 0 "Default" and 5 "UI" are always
/// there; a game names its own layers once at start-up.
class Layers {
 public:
  static constexpr int kCount = 32;
  /// Names a layer; a second definition with the same index replaces the name.
  static void Define(int layer, std::string name);
  /// The layer index of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// A bit mask with the bits of the named layers (unknown names add nothing).
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
