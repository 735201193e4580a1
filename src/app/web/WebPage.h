#pragma once

#include <string>

#include "app/web/PageSafeArea.h"

namespace game::web {

// The game's side of the page shell (web/shell.js). Each call is a no-op when the page
// lacks the hook, so the program also runs under a bare page.

/// Writes the saved-files folder through to IndexedDB; call after each write there. The
/// file at path (when given) goes at once, before this returns to the page; the rest of
/// the folder (renames, removals) follows asynchronously.
void SyncSaves(const std::string& path = {});
/// The safe-area insets of the canvas in canvas pixels, as the page last measured them.
PageInsets ReadSafeInsets();
/// Tells the page that the game is interactive (the main menu is up): the loading message
/// goes and the page notes the time.
void ReportReady();
/// Shows a message over the canvas that the game cannot go on (a file that failed to
/// load, no WebGL); the text is what the player reads.
void ShowFatal(const std::string& message);
/// Suspends or resumes the page's sound output itself (SDL's audio context), so that no
/// sound is heard while the page is hidden, whatever is queued in the mixer.
void SetSoundOutputRunning(bool running);
/// True while the page is still fetching the file of this asset ("Assets/…"): the few large
/// files the page loads after the menu is up. False once it has arrived or failed to.
bool FileStillArriving(const std::string& assetName);
/// True while the page is hidden (another tab, a backgrounded phone browser).
bool PageHidden();
/// Milliseconds since the page began to load (performance.now()).
double PageNowMs();

}  // namespace game::web
