#include "game/ui/MenuNotices.h"

#include <utility>

namespace game::MenuNotices {
namespace {

// Main thread only, like the rest of the game.
std::vector<std::string>& Queue() {
  static std::vector<std::string> queue;
  return queue;
}

}  // namespace

void Post(std::string text) {
  if (!text.empty()) Queue().push_back(std::move(text));
}

std::vector<std::string> TakeAll() { return std::exchange(Queue(), {}); }

bool HasAny() { return !Queue().empty(); }

void Clear() { Queue().clear(); }

}  // namespace game::MenuNotices
