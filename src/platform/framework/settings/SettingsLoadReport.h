#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// What loading the settings found, for the game to tell the player.
struct SettingsLoadReport {
  enum class Kind {
    /// The save loaded as it was, or there was none yet (a first run).
    Loaded,
    /// The save was damaged or missing; the previous copy was loaded in its place.
    RestoredFromPrevious,
    /// The save was damaged and no good previous copy exists: the store starts empty.
    StartedFromDefaults,
    /// The save could not be read (not a file, no permission); it is left where it is and
    /// nothing is saved for the rest of the session.
    Unreadable,
  };

  Kind kind = Kind::Loaded;
  /// Where the damaged or unreadable save is now (empty when nothing was damaged).
  std::filesystem::path damagedPath;
  /// What was wrong, for the log; empty when the save loaded.
  std::string message;

  bool SavingRefused() const { return kind == Kind::Unreadable; }
  /// True when the save loaded as it was (or there was none yet).
  explicit operator bool() const { return kind == Kind::Loaded; }
};

}  // namespace platform
