#pragma once

#include <string>
#include <vector>

namespace game::MenuNotices {

/// Queues one short message for the player (a restored save, a level that could not be
/// built). The main menu shows the queued messages the next time it opens, each once.
void Post(std::string text);

/// The queued messages, oldest first, and an empty queue afterwards.
std::vector<std::string> TakeAll();

bool HasAny();

/// Drops every queued message (a new game session, tests).
void Clear();

}  // namespace game::MenuNotices
