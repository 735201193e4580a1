/*
 * Starts the whole game in the test process and drives it by calling Frame in a loop until a
 * condition holds or the time is up. OpenAtLevel has to run first: it fills m_Game, which the
 * frame loop dereferences, and keeps the window and root ids as decimal text. Form and level
 * lookups go through GameEntry, not m_Game.
 */
#include "LiveSessionTest.h"

#include <chrono>
#include <thread>

#include "game/entry/GameEntry.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "support/RepoPaths.h"

// Last: the X11 headers behind SDL_syswm.h define macros (None, Bool) that clash with others.
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
// clang-format on

namespace window_test {

void LiveSessionTest::OpenAtLevel(int level, int width, int height) {
  game::WindowOptions options;
  options.assetRoot = test_support::RepoRoot();
  options.settingsPath = m_Dir.Path() / "settings.json";
  options.level = level;
  options.width = width;
  options.height = height;
  m_Game = game::WindowSession::Create(options, std::chrono::steady_clock::now());
  ASSERT_NE(m_Game, nullptr);
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version to learn the struct's layout and fails if it is not
  // filled in.
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) << SDL_GetError();
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  m_Window = std::to_string(info.info.x11.window);
  m_Root = std::to_string(DefaultRootWindow(info.info.x11.display));
  ASSERT_TRUE(FramesUntil([] { return IsOpen(game::UIFormId::MainForm); }))
      << "the menu did not open";
}

// The condition is tested after a frame, so one that already holds still costs a frame. With zero
// seconds no frame runs and the result is false.
bool LiveSessionTest::FramesUntil(const std::function<bool()>& condition, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    m_Game->Frame();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void LiveSessionTest::RunFor(double seconds) {
  FramesUntil([] { return false; }, seconds);
}

void LiveSessionTest::PressStart() {
  auto* menu = dynamic_cast<game::UGuiForm*>(
      game::UIExtension::GetUIForm(game::GameEntry::UI(), game::UIFormId::MainForm));
  ASSERT_NE(menu, nullptr);
  // The handler is looked up by name and called directly, so no pointer event or layout is
  // involved.
  const auto* start = menu->Handlers().Find("OnBtnStartClick");
  ASSERT_NE(start, nullptr);
  (*start)();
}

bool LiveSessionTest::IsOpen(game::UIFormId id) {
  return game::UIExtension::GetUIForm(game::GameEntry::UI(), id) != nullptr;
}

game::ProcedureGame& LiveSessionTest::Level() {
  return *game::GameEntry::Procedure().GetProcedure<game::ProcedureGame>();
}

}  // namespace window_test
