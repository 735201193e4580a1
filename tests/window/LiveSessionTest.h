// The desktop game run in this process on its real window, on a settings file of its own:
// frames in real time, the main menu, the level procedure, and the X11 ids of the window
// and the display's root for xdotool and import.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/window/WindowSession.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/UIIds.h"
#include "support/RepoPaths.h"

namespace window_test {

class LiveSessionTest : public ::testing::Test {
 protected:
  /// Opens the game in a window of that size (points), to start at level, and runs frames
  /// until the main menu is open.
  void OpenAtLevel(int level, int width = 540, int height = 960);
  void TearDown() override { m_Game.reset(); }

  /// Frames (of real time, as the window runs them) until the condition holds.
  bool FramesUntil(const std::function<bool()>& condition, double seconds = 20.0);
  void RunFor(double seconds);
  /// Presses the main menu's Start as its button does.
  static void PressStart();
  static bool IsOpen(game::UIFormId id);
  static game::ProcedureGame& Level();

  test_support::TempDir m_Dir;
  std::unique_ptr<game::WindowSession> m_Game;
  std::string m_Window;
  std::string m_Root;
};

}  // namespace window_test
