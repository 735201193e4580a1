#include "app/web/WebSession.h"

#include <chrono>

#include "app/GameApp.h"
#include "app/web/PageSafeArea.h"
#include "app/web/WebPage.h"
#include "game/ui/FocusAndBack.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl_audio/SdlMixerAudioDevice.h"
#include "platform/engine/Input.h"

namespace game::web {

std::unique_ptr<WebSession> WebSession::Create() {
  std::unique_ptr<WebSession> session(new WebSession());
  if (!session->Open()) return nullptr;
  return session;
}

bool WebSession::Open() {
  WindowOptions options;
  options.assetRoot = "/";  // the page's files hold Assets/ at the root
  options.settingsPath = kSettingsPath;
  // The page makes the canvas a portrait column already (web/shell.css).
  options.portraitColumn = false;
  m_Game = WindowSession::Create(options, std::chrono::steady_clock::now());
  if (!m_Game) {
    ShowFatal(
        "This browser cannot show the game: WebGL is not available or lacks what the game "
        "needs. Try another browser, or turn on hardware acceleration.");
    return false;
  }

  platform::Framework& fw = App().Framework();
  // Every write of the settings file goes through to IndexedDB at once, with the previous
  // copy it replaced, so that a tab closed right after a win keeps both. Loading may have
  // kept a damaged file aside and restored the previous copy: the restored file goes at
  // once, the renames with the pass over the whole folder.
  const std::string path = fw.Setting().Path().string();
  fw.Setting().SetAfterWriteHook([path, previous = fw.Setting().PreviousCopyPath().string()] {
    SyncSaves(previous);
    SyncSaves(path);
  });
  SyncSaves(path);

  // The music comes after the menu is up (see web/shell.js): a play of it waits for it.
  fw.Resource().SetStillArriving(&FileStillArriving);

  // On a page the sound follows the page's visibility alone: focus may stay elsewhere
  // after the page comes back, and the sound must come back with the page. A level still
  // pauses when the page loses focus, as in a window.
  m_Game->Window().SetFocusCallbacks([&fw] { PauseLevelOnFocusLoss(fw.UI()); }, nullptr);

  // The canvas is the screen; the notch and the home bar come from the page. Set before
  // anything of the frame reads the screen.
  platform::Engine& engine = fw.GetEngine();
  m_SafeAreaSystem =
      engine.AddSystem(platform::FramePhase::Input, [&engine](const platform::FrameClock&) {
        platform::Screen& screen = engine.GetScreen();
        screen.SetSafeArea(SafeAreaFromInsets(screen.Width(), screen.Height(), ReadSafeInsets()));
      });

  SetPageHidden(PageHidden());
  return true;
}

WebSession::~WebSession() {
  if (m_Game) App().Framework().GetEngine().RemoveSystem(m_SafeAreaSystem);
}

bool WebSession::Frame() {
  if (!RunOneFrame()) return false;
  // Until the menu takes input the start-up runs its frames back to back, not one per
  // display refresh: its procedures still change once per update, but nobody waits for
  // the screen in between. Within a bound, so that the page answers meanwhile.
  const double started = PageNowMs();
  while (!m_Ready && PageNowMs() - started < kStartUpBurstMs)
    if (!RunOneFrame()) return false;
  return true;
}

bool WebSession::RunOneFrame() {
  if (m_Stopped) return false;
  const double start = PageNowMs();
  m_Game->Frame();
  const double milliseconds = PageNowMs() - start;
  m_AllFrames.Add(milliseconds);
  const std::string procedure(App().CurrentProcedureName());
  auto times = m_FramesByProcedure.find(procedure);
  if (times == m_FramesByProcedure.end())
    times = m_FramesByProcedure.emplace(procedure, FrameTimes()).first;
  times->second.Add(milliseconds);
  if (m_Game->Done()) {
    m_Stopped = true;
    const std::string error = App().BlockingLoadError();
    ShowFatal(error.empty() ? std::string("The game stopped. Reload the page to play again.")
                            : "A file of the game could not be loaded (" + error +
                                  "). Reload the page to try again.");
    return false;
  }
  if (!m_Ready && m_Game->Timings().MenuInteractiveMs()) {
    m_Ready = true;
    ReportReady();
  }
  return true;
}

const FrameTimes* WebSession::FramesOf(const std::string& procedure) const {
  const auto times = m_FramesByProcedure.find(procedure);
  return times == m_FramesByProcedure.end() ? nullptr : &times->second;
}

void WebSession::SetPageHidden(bool hidden) {
  if (hidden == m_Hidden) return;
  m_Hidden = hidden;
  platform::Framework& fw = App().Framework();
  platform::SdlMixerAudioDevice* mixer = m_Game->Audio();
  if (hidden) {
    // A hidden page gets no frames: the pause form opens with the first frame back.
    PauseLevelOnFocusLoss(fw.UI());
    fw.Sound().PauseAll();
    if (mixer) mixer->SetAllPaused(true);
  } else {
    fw.Sound().ResumeAll();
    if (mixer) mixer->SetAllPaused(false);
  }
  SetSoundOutputRunning(!hidden);
}

}  // namespace game::web
