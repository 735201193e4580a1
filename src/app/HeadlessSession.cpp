/*
 * Runs a GameApp on devices that need no window or sound card and lets the caller step it frame by
 * frame. The app owns the devices; the session keeps plain pointers to them for its accessors, and
 * collects cues and log lines on the side.
 */
#include "app/HeadlessSession.h"

#include <utility>

#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/form/UIGroup.h"

namespace game {

HeadlessSession::HeadlessSession(Options options) : m_FrameSeconds(options.frameSeconds) {
  auto backend =
      std::make_unique<platform::HeadlessBackend>(options.screenWidth, options.screenHeight);
  auto clock = std::make_unique<platform::ManualWallClock>(options.clock);
  auto audio = std::make_unique<platform::HeadlessAudioDevice>();
  auto haptics = std::make_unique<platform::RecordingHapticsDevice>();
  // Taken before the moves below, after which these unique_ptrs are null. The pointers are good
  // only while m_App lives.
  m_Haptics = haptics.get();
  m_Backend = backend.get();
  m_Clock = clock.get();
  m_Audio = audio.get();

  GameAppOptions app;
  app.assetRoot = options.assetRoot;
  app.settingsPath = options.settingsPath;
  app.backend = std::move(backend);
  app.wallClock = std::move(clock);
  app.audioDevice = std::move(audio);
  app.haptics = std::move(haptics);
  app.systemLanguage = options.systemLanguage;
  app.deviceModel = "Headless";
  app.testLevelNum = options.testLevelNum;
  m_App = std::make_unique<GameApp>(std::move(app));
  // Set after the app is built, so cues played during construction are not kept. The lambda holds
  // this, which is why the destructor clears the observer before m_Cues goes.
  FeedbackCues::SetObserver([this](Cue cue) { m_Cues.push_back(cue); });
}

HeadlessSession::~HeadlessSession() { FeedbackCues::SetObserver({}); }

std::vector<Cue> HeadlessSession::TakeCues() { return std::exchange(m_Cues, {}); }

void HeadlessSession::Frames(int n) {
  for (int i = 0; i < n; ++i) m_App->Tick(m_FrameSeconds);
}

bool HeadlessSession::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    m_App->Tick(m_FrameSeconds);
    // The condition is asked before the load error, so a frame that brings both counts as success.
    // With maxFrames 0 no frame runs and the condition is never asked.
    if (condition()) return true;
    if (!m_App->BlockingLoadError().empty()) return false;
  }
  return false;
}

bool HeadlessSession::StepUntilProcedure(std::string_view procedureName, int maxFrames) {
  // Found once by name; each frame then compares the running procedure itself.
  const platform::ProcedureManager& procedures = m_App->Framework().Procedure();
  const platform::ProcedureBase* wanted = procedures.FindProcedure(procedureName);
  if (!wanted) {
    platform::Log::Error("HeadlessSession: '{0}' is not one of the game's procedures.",
                         procedureName);
    return false;
  }
  const auto reached = [&] { return procedures.CurrentProcedure() == wanted; };
  // Already there means true without running a frame.
  if (reached()) return true;
  return StepUntil(reached, maxFrames);
}

std::vector<std::string> HeadlessSession::OpenFormAssets() const {
  std::vector<std::string> names;
  auto& ui = m_App->Framework().UI();
  for (platform::UIGroup* group : ui.GetAllUIGroups()) {
    // Each group lists its forms top first, so it is walked backwards: C, B, A comes out as A, B,
    // C.
    const auto topFirst = group->GetAllUIForms();
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
      names.push_back((*it)->UIFormAssetName());
  }
  return names;
}

std::vector<std::string> HeadlessSession::RecentProblems(std::size_t count) const {
  std::vector<std::string> out;
  for (const auto& line : m_Log.Lines())
    if (line.level != platform::LogLevel::Info)
      out.push_back(std::string(platform::ToString(line.level)) + ": " + line.message);
  // Cut after the filter, so information lines use up none of the count: of 13 problems with count
  // 10, the oldest 3 are dropped.
  if (out.size() > count) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(count));
  return out;
}

}  // namespace game
