// The browser program: the real game on the page's canvas, one frame per animation frame.
// The page shell (web/shell.js) has mounted the saved-files folder before main runs.
#define SDL_MAIN_HANDLED
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "app/web/WebSession.h"
#ifdef SEATSHUFFLE_WEB_TEST_HOOK
#include "app/web/WebProbe.h"
#endif

namespace {

// The page keeps the game for as long as it is open.
std::unique_ptr<game::web::WebSession> g_Session;

void RunFrame() {
  if (!g_Session->Frame()) emscripten_cancel_main_loop();
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  // Runs outside the frame, at once: a hidden page gets no animation frames.
  g_Session->SetPageHidden(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

#ifdef SEATSHUFFLE_WEB_TEST_HOOK
namespace {
std::string g_ProbeAnswer;
}  // namespace

/// The tests' read-only questions (see WebProbe.h); the answer stays valid until the next
/// call. Only the tests' build of the page has it (seatshuffle_web_test).
extern "C" EMSCRIPTEN_KEEPALIVE const char* seatshuffle_probe(const char* query) {
  g_ProbeAnswer = g_Session ? game::web::AnswerProbe(*g_Session, query ? query : "")
                            : std::string(R"({"error":"the game is not running"})");
  return g_ProbeAnswer.c_str();
}
#endif

int main() {
  g_Session = game::web::WebSession::Create();
  if (!g_Session) return 1;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange);
  // 0 frames per second: the browser's animation frame paces the loop. main returns here
  // and the runtime stays alive.
  emscripten_set_main_loop(&RunFrame, 0, EM_FALSE);
  return 0;
}
