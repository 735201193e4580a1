#include "app/window/WindowSession.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/GameApp.h"
#include "app/window/PointerKindWatch.h"
#include "app/window/WindowBackend.h"
#include "game/ui/FocusAndBack.h"
#include "game/ui/HintRunner.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl_audio/SdlMixerAudioDevice.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/browser_haptics/BrowserHapticsDevice.h"
#else
#include "platform/backend/sdl_haptics/SdlHapticsDevice.h"
#endif
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#ifndef __EMSCRIPTEN__
#include "platform/framework/sound/HeadlessAudioDevice.h"
#endif
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/canvas/CanvasRenderer.h"

namespace game {

using platform::Log;

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// A longer stall (the window dragged, the machine asleep) is not played as one huge step.
constexpr float kLongestStep = 0.1f;
// The start-up frames run unpaced until the menu takes input, or this long at most.
constexpr auto kLongestStartUp = std::chrono::seconds(3);
// The game's portrait shape (width / height) that a wider window shows between bars.
constexpr float kColumnAspect = 9.0f / 16.0f;
// An icon file bigger than this is not an icon.
constexpr std::uintmax_t kMaxIconBytes = 4u << 20;

void LoadWindowIcon(const std::filesystem::path& file, platform::SdlWindowOptions& window) {
  if (file.empty()) return;
  const platform::FileRead read = platform::ReadRegularFile(file, kMaxIconBytes);
  if (read.status != platform::FileRead::Status::Read) {
    Log::Warning("Seat Shuffle: the window icon '{0}' could not be read; the window has none.",
                 file.string());
    return;
  }
  const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  std::optional<platform::Image> image = platform::DecodeImage(bytes, file.string());
  if (!image || image->Empty()) return;
  window.iconWidth = image->width;
  window.iconHeight = image->height;
  window.iconRgba = std::move(image->rgba);
}

float MillisecondsBetween(std::chrono::steady_clock::time_point from,
                          std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<float, std::milli>(to - from).count();
}

}  // namespace

WindowSession::WindowSession(const WindowOptions& options,
                             std::chrono::steady_clock::time_point startedAt)
    : m_Options(options), m_Timings(startedAt) {}

// When Start fails, the half-built session is destroyed here, so the destructor has to cope with a
// null m_App.
std::unique_ptr<WindowSession> WindowSession::Create(
    const WindowOptions& options, std::chrono::steady_clock::time_point startedAt) {
  std::unique_ptr<WindowSession> game(new WindowSession(options, startedAt));
  if (!game->Start()) return nullptr;
  return game;
}

bool WindowSession::Start() {
  std::error_code error;
  if (!std::filesystem::is_directory(m_Options.assetRoot / "Assets" / "GameMain", error)) {
    Log::Error(
        "Seat Shuffle: no Assets/GameMain folder under '{0}'; pass the folder that holds Assets/ "
        "with --assets.",
        m_Options.assetRoot.string());
    return false;
  }

  const auto stageStart = std::chrono::steady_clock::now();
  auto stage = stageStart;
  std::string stages;
  const auto endStage = [&stage, &stages](const char* name) {
    const auto now = std::chrono::steady_clock::now();
    stages += fmt::format("{0}{1} {2:.0f} ms", stages.empty() ? "" : ", ", name,
                          MillisecondsBetween(stage, now));
    stage = now;
  };

  platform::SdlWindowOptions window;
  window.title = "Seat Shuffle";
  window.width = m_Options.width;
  window.height = m_Options.height;
  window.preferGlEs = !m_Options.desktopGl;
  if (m_Options.portraitColumn) window.widestAspect = kColumnAspect;
  window.windowClass = m_Options.windowClass;
  LoadWindowIcon(m_Options.iconFile, window);
  // A screenshot run draws its frames as fast as it can.
  window.vsync = m_Options.screenshotPath.empty();
  auto backend = platform::SdlBackend::Create(window);
  if (!backend) return false;
  m_Backend = backend.get();
  // Without vsync (some drivers refuse it) the loop paces itself, except when a
  // screenshot run wants its frames as fast as they come.
  m_PaceFrames = window.vsync && SDL_GL_GetSwapInterval() == 0;
#ifndef __EMSCRIPTEN__
  // The start-up frames (one procedure each) run as fast as they come; the display's
  // pace begins with the interactive menu. (A page's frames come from the browser.)
  m_VsyncAfterStartUp =
      window.vsync && SDL_GL_GetSwapInterval() != 0 && SDL_GL_SetSwapInterval(0) == 0;
#endif
  const bool glEs = backend->IsGlEs();
  const int stencilBits = backend->StencilBits();
  m_PointerKind = std::make_unique<PointerKindWatch>();
  endStage("window");

  platform::SdlMixerAudioOptions audioOptions;
#ifdef __EMSCRIPTEN__
  // A page opens its audio on its main thread, tens to hundreds of milliseconds: it
  // opens once the menu is up (AfterTick). The first touch starts the sound in any case.
  audioOptions.openLater = true;
#endif
  std::unique_ptr<platform::AudioDevice> audio;
  if (auto mixer = platform::SdlMixerAudioDevice::Create(audioOptions)) {
    m_Audio = mixer.get();
    audio = std::move(mixer);
  } else {
#ifdef __EMSCRIPTEN__
    return false;  // a page makes one device, which opens later: Create logged why not
#else
    Log::Warning("Seat Shuffle: no sound output could be opened; the game plays silently.");
    // Plays nothing, and times the game's sounds as an output would.
    audio = std::make_unique<platform::HeadlessAudioDevice>();
#endif
  }
  endStage("sound");

#ifdef __EMSCRIPTEN__
  auto haptics = std::make_unique<platform::BrowserHapticsDevice>();
#else
  auto haptics = platform::SdlHapticsDevice::Create();
#endif

  GameAppOptions app;
  app.assetRoot = m_Options.assetRoot;
  app.settingsPath = m_Options.settingsPath;
  app.backend = std::make_unique<WindowBackend>(std::move(backend));
  app.audioDevice = std::move(audio);
  app.haptics = std::move(haptics);
  app.testLevelNum = m_Options.level;
  m_App = std::make_unique<GameApp>(std::move(app));
  endStage("game");

  m_Renderer =
      platform::Renderer::Create(&platform::SdlBackend::GetGlProcAddress, {glEs, stencilBits});
  if (!m_Renderer) return false;
  m_Canvas = std::make_unique<platform::CanvasRenderer>(*m_Renderer, m_App->Framework().Resource());
  endStage("renderer");

  m_Backend->SetFocusCallbacks([this] { OnFocusLost(); }, [this] { OnFocusGained(); });
  m_Backend->SetBackCallback([this] { PressBack(m_App->Framework().UI()); });

  platform::Engine& engine = m_App->Framework().GetEngine();
  m_Systems.push_back(
      engine.AddSystem(platform::FramePhase::Input, [this](const platform::FrameClock&) {
        m_App->Framework().UiEvents().SetHoverFollowsPress(m_PointerKind->LastPointerWasTouch());
      }));
  m_Systems.push_back(engine.AddSystem(
      platform::FramePhase::Render,
      [this](const platform::FrameClock&) { m_RenderStarted = std::chrono::steady_clock::now(); }));
  m_Systems.push_back(platform::AddSceneRenderSystem(engine, *m_Renderer));
  m_Systems.push_back(platform::AddCanvasRenderSystem(engine, *m_Canvas));
  m_Systems.push_back(
      engine.AddSystem(platform::FramePhase::Render, [this](const platform::FrameClock&) {
        // The last frame asked for is read back before it is presented.
        if (m_Options.screenshotPath.empty() || m_FramesRun + 1 != m_Options.frames) return;
        if (!m_Renderer->SaveScreenshot(m_Options.screenshotPath)) m_ExitCode = 1;
      }));

  Log::Info("Seat Shuffle: {0}", m_Renderer->Description());
  Log::Info("Seat Shuffle: started in {0:.0f} ms after main ({1}).",
            MillisecondsBetween(m_Timings.StartedAt(), stage), stages);
  m_LastFrame = std::chrono::steady_clock::now();
  return true;
}

// Also runs after a failed Start. Without an app no system or callback was registered, so there is
// nothing to undo; otherwise they go first, since they use the renderer and canvas released below.
WindowSession::~WindowSession() {
  if (m_App) {
    platform::Engine& engine = m_App->Framework().GetEngine();
    for (platform::SystemId id : m_Systems) engine.RemoveSystem(id);
    m_Backend->SetFocusCallbacks(nullptr, nullptr);
    m_Backend->SetBackCallback(nullptr);
  }
  // GL objects go before the context, which goes with the app's backend.
  m_Canvas.reset();
  m_Renderer.reset();
  m_PointerKind.reset();
  m_App.reset();
}

void WindowSession::Frame() {
  if (m_Done) return;
  const auto start = std::chrono::steady_clock::now();
  const float delta = m_Options.screenshotPath.empty()
                          ? std::clamp(std::chrono::duration<float>(start - m_LastFrame).count(),
                                       0.0f, kLongestStep)
                          : kFixedStep;
  m_LastFrame = start;
  m_RenderStarted = start;
  // A search under way at the frame's start or end ran beside it.
  const bool hintSearch = HintRunner::AnySearchUnderWay();
  m_App->Tick(delta);
  const auto end = std::chrono::steady_clock::now();
  AfterTick(MillisecondsBetween(start, end), MillisecondsBetween(m_RenderStarted, end),
            hintSearch || HintRunner::AnySearchUnderWay());
}

void WindowSession::WaitForNextFrame() const {
  if (!m_PaceFrames || m_Done || m_StartingUp) return;
  std::this_thread::sleep_until(m_LastFrame + std::chrono::microseconds(1000000 / 60));
}

void WindowSession::AfterTick(float frameMs, float renderMs, bool hintSearch) {
  ++m_FramesRun;
  const std::string procedure(m_App->CurrentProcedureName());
  // Frames are kept only for a timings file: a long session would otherwise grow the list.
  if (!m_Options.timingsPath.empty()) m_Timings.AddFrame(frameMs, renderMs, procedure, hintSearch);
  if (procedure != m_Procedure) {
    Log::Info("Seat Shuffle: {0} after {1} frames.", procedure.empty() ? "no procedure" : procedure,
              m_FramesRun);
    m_Procedure = procedure;
    // Leaving a scene: its sprites are released before the next one loads its own.
    if (procedure == "ProcedureChangeScene") m_Canvas->Sprites().ReleaseAll();
  }
  if (m_OpenAudio) {
    // The frame after the start-up: a sound output that waited for it opens.
    m_OpenAudio = false;
    if (m_Audio && !m_Audio->Open())
      Log::Warning("Seat Shuffle: no sound output could be opened; the game plays silently.");
  }
  if (!m_Timings.MenuInteractiveMs() && procedure == "ProcedureMain") {
    platform::FormManager& ui = m_App->Framework().UI();
    if (ui.LoadingUIFormCount() == 0 && !ui.GetAllLoadedUIForms().empty()) {
      m_Timings.MarkMenuInteractive();
      EndStartUp();
      m_PrepareScene = true;
      Log::Info("Seat Shuffle: main menu ready {0:.0f} ms after start.",
                *m_Timings.MenuInteractiveMs());
    }
  } else if (m_PrepareScene) {
    // The frame after the menu came up: the scene's shaders build while the player looks.
    m_PrepareScene = false;
    m_Renderer->PrepareScene();
  }

  // A start that never reaches the menu does not spin a core for ever.
  if (m_StartingUp && std::chrono::steady_clock::now() - m_Timings.StartedAt() > kLongestStartUp)
    EndStartUp();

  if (const std::string error = m_App->BlockingLoadError(); !error.empty()) {
    m_FatalError = fmt::format("Seat Shuffle can not go on: {0}", error);
    Log::Error("{0}", m_FatalError);
    Finish(1);
  } else if (m_App->Framework().GetEngine().QuitRequested() ||
             (m_Options.frames > 0 && m_FramesRun >= m_Options.frames)) {
    Finish(m_ExitCode);
  }
}

void WindowSession::EndStartUp() {
  if (!m_StartingUp) return;
  m_StartingUp = false;
  m_OpenAudio = m_Audio && !m_Audio->IsOpen();
  if (m_VsyncAfterStartUp && SDL_GL_SetSwapInterval(1) != 0) {
    Log::Info("Seat Shuffle: vsync could not be turned back on ({0}); frames pace themselves.",
              SDL_GetError());
    m_PaceFrames = true;
  }
}

// The timings are written after the code is set, so a failed write turns a 0 into 1. Frame does
// nothing once m_Done is true, so this runs once.
void WindowSession::Finish(int exitCode) {
  m_Done = true;
  m_ExitCode = exitCode;
  if (!m_Options.timingsPath.empty() && !m_Timings.WriteJson(m_Options.timingsPath)) m_ExitCode = 1;
}

// The player looked away: a level being played pauses, every sound holds and a
// vibration ends.
void WindowSession::OnFocusLost() {
  PauseLevelOnFocusLoss(m_App->Framework().UI());
  m_App->Haptics().Stop();
  m_App->Framework().Sound().PauseAll();
  if (m_Audio) m_Audio->SetAllPaused(true);
}

// Only the sounds come back here; a level paused by the focus loss is left as it is.
void WindowSession::OnFocusGained() {
  m_App->Framework().Sound().ResumeAll();
  if (m_Audio) m_Audio->SetAllPaused(false);
}

}  // namespace game
