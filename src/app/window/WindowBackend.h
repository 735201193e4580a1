#pragma once

#include <memory>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Backend.h"

namespace game {

/// The SDL backend as the window session sees it: the game's display is its window, not
/// the monitor the window sits on, so the screen's native size is the window's drawable
/// size, or the column of it the game takes (the safe-area fit divides by it; a
/// 540-point window on a 1080-pixel monitor would otherwise squeeze every form into a
/// corner).
class WindowBackend final : public platform::Backend {
 public:
  explicit WindowBackend(std::unique_ptr<platform::SdlBackend> window)
      : m_Window(std::move(window)) {}

  void PollEvents(platform::Input& input, platform::Screen& screen) override;
  void Present() override { m_Window->Present(); }
  bool QuitRequested() const override { return m_Window->QuitRequested(); }

  platform::SdlBackend& Window() { return *m_Window; }

 private:
  std::unique_ptr<platform::SdlBackend> m_Window;
};

}  // namespace game
