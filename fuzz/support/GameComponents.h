#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace fuzz {

/// The component registry the running game reads templates and scenes with: the
/// framework's components and the game's own, registered as the game registers them.
/// Made on first use and kept for the process.
const platform::ComponentRegistry& GameComponents();

}  // namespace fuzz
