/*
 * Passes calls between the C++ game and the web page that hosts it. Most go to optional functions
 * on Emscripten's Module object, so the game still runs on a page that lacks them: the call then
 * does nothing or gives a plain default. Page visibility and the clock come from the browser and
 * Emscripten directly.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

namespace game::web {
namespace {

// clang-format off
EM_JS(void, JsSyncSaves, (const char* path), {
  if (Module.flushSaves) Module.flushSaves(UTF8ToString(path));
});

// out must have room for four floats, written as top, right, bottom, left. Shifting by 2 turns the
// byte address into a float index (4096 becomes 1024), and values that are not numbers become 0.
EM_JS(void, JsReadSafeInsets, (float* out), {
  const insets = Module.safeInsets ? Module.safeInsets() : null;
  const values = insets ? [insets.top, insets.right, insets.bottom, insets.left] : [0, 0, 0, 0];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Number(values[i]) || 0;
});

EM_JS(void, JsReportReady, (), {
  if (Module.onGameReady) Module.onGameReady();
});

EM_JS(void, JsShowFatal, (const char* message), {
  const text = UTF8ToString(message);
  if (Module.showFatal) Module.showFatal(text);
  else console.error(text);
});

EM_JS(void, JsSetSoundOutputRunning, (int running), {
  if (Module.setSoundRunning) Module.setSoundRunning(!!running);
});

EM_JS(int, JsFileStillArriving, (const char* assetName), {
  return Module.fileStillArriving && Module.fileStillArriving(UTF8ToString(assetName)) ? 1 : 0;
});

EM_JS(int, JsPageHidden, (), {
  return document.visibilityState === 'hidden' ? 1 : 0;
});
// clang-format on

}  // namespace

void SyncSaves(const std::string& path) { JsSyncSaves(path.c_str()); }

PageInsets ReadSafeInsets() {
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  JsReadSafeInsets(values);
  return PageInsets{values[0], values[1], values[2], values[3]};
}

void ReportReady() { JsReportReady(); }

void ShowFatal(const std::string& message) { JsShowFatal(message.c_str()); }

void SetSoundOutputRunning(bool running) { JsSetSoundOutputRunning(running ? 1 : 0); }

bool FileStillArriving(const std::string& assetName) {
  return JsFileStillArriving(assetName.c_str()) != 0;
}

bool PageHidden() { return JsPageHidden() != 0; }

double PageNowMs() { return emscripten_get_now(); }

}  // namespace game::web
