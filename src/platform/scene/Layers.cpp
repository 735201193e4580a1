/*
 * Keeps one process-wide table of layer names, built on first use and guarded by its mutex, and
 * turns names into indices and bit masks.
 */
#include "platform/scene/Layers.h"

#include <array>
#include <mutex>

namespace platform {
namespace {

struct LayerTable {
  std::mutex mutex;
  std::array<std::string, Layers::kCount> names{};
  LayerTable() {
    names[0] = "Default";
    names[5] = "UI";
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

}  // namespace

void Layers::Define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  table.names[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  for (int i = 0; i < kCount; ++i)
    if (table.names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  return table.names[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto name : names) {
    // NameToLayer locks the mutex itself, so GetMask must not hold it here. With the initial
    // names, "Default" and "UI" set bits 0 and 5, giving 0x21.
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return mask;
}

}  // namespace platform
