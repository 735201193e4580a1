/*
 * Builds a small engine in which tests open probe forms and count the calls that reach them. The
 * Rig constructor writes two JSON templates into a temporary folder, registers ProbeForm as the
 * logic class they name, and installs its parts in GameEntry until the destructor takes them out
 * again. Each tick updates the loader and then the form manager, and Open runs two ticks before it
 * hands back the probe. Taps find their way to the counters through the handler names that
 * ProbeForm registers and the templates repeat.
 */
#pragma once

// The form base on its own: an engine on the headless backend with the canvas dispatch,
// an asset loader over a folder of test templates, a form manager with the game's two
// groups and the game's form setup, and the game entry pointing at them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/entry/GameEntry.h"
#include "game/ui/RegisterForms.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UGuiGroupHelper.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/canvas/UiEventSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/tween/TweenManager.h"
#include "support/RepoPaths.h"

namespace form_rig {

/// A form that counts its updates and its two handlers.
class ProbeForm final : public game::UGuiForm {
 public:
  // These strings must match the onClick and onHover values in ProbeTemplate, since a template
  // refers to its handlers only by name.
  ProbeForm() {
    RegisterHandler("OnTap", &ProbeForm::OnTap);
    RegisterHandler("OnPress", &ProbeForm::OnPress);
    RegisterHandler("OnHover", &ProbeForm::OnHover);
  }
  void OnTap() { ++taps; }
  void OnPress() { ++presses; }
  void OnHover() { ++hovers; }  // NOLINT(bugprone-virtual-near-miss): a button handler
  int taps = 0;
  int presses = 0;
  int hovers = 0;
  int updates = 0;

 protected:
  void OnUpdate(float elapse, float real) override {
    UGuiForm::OnUpdate(elapse, real);
    // Counted in the override itself, so a test can tell from the number whether the form is being
    // updated at all.
    ++updates;
  }
};

/// A probe form template: its canvas at sortingOrder 5 with a nested canvas at 7, a click
/// button "btnTap" and a press button "btnPress" side by side at height y.
inline std::string ProbeTemplate(float y) {
  // Yields text such as "-400.000000", which is a valid JSON number. It is spliced in twice so
  // that both buttons share one height; being 400 apart and 200 wide, they leave a gap of 200
  // between them.
  const std::string pos = std::to_string(y);
  return R"({"name": "Probe", "components": [
      {"type": "UIFormLogic", "class": "Probe"}, {"type": "Canvas", "sortingOrder": 5}],
    "children": [
      {"name": "Nested", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
                                        {"type": "Canvas", "overrideSorting": true, "sortingOrder": 7}]},
      {"name": "btnTap", "components": [
        {"type": "RectTransform", "anchoredPosition": [-200, )" +
         pos + R"(], "sizeDelta": [200, 200]},
        {"type": "Image", "raycastTarget": true}, {"type": "Button", "onClick": "OnTap"}]},
      {"name": "btnPress", "components": [
        {"type": "RectTransform", "anchoredPosition": [200, )" +
         pos + R"(], "sizeDelta": [200, 200]},
        {"type": "Image", "raycastTarget": true},
        {"type": "CommonButton", "onClick": "OnPress", "onHover": "OnHover"}]}]})";
}

class Rig {
 public:
  // The constructor puts the low template's buttons at -400 and the high one's at 400. They are
  // 200 high, so with both forms open a tap on one form's button does not fall on the other's.
  static constexpr const char* kLow = "UI/ProbeLow.template.json";
  static constexpr const char* kHigh = "UI/ProbeHigh.template.json";

  explicit Rig(float frameSeconds = 1.0f / 60.0f) : m_FrameSeconds(frameSeconds) {
    platform::Log::SetConsoleEnabled(false);
    auto backend = std::make_unique<platform::HeadlessBackend>(1080, 1920);
    // The raw pointer is taken before the move hands the backend to the engine, and is valid only
    // as long as the engine lives.
    m_Backend = backend.get();
    m_Engine = std::make_unique<platform::Engine>(std::move(backend));
    auto& components = m_Engine->Components();
    // The component types go into the registry before any template that names them is loaded.
    platform::FormManager::RegisterComponents(components);
    platform::UiEventSystem::RegisterComponents(components);
    m_Loader = std::make_unique<platform::AssetLoader>(m_Dir.Path());
    m_Loader->RegisterDefaultImporters(components);
    Write(kLow, ProbeTemplate(-400));
    Write(kHigh, ProbeTemplate(400));
    m_Forms = std::make_unique<platform::FormManager>(m_Engine->GetWorld(), *m_Loader);
    game::RegisterForms(*m_Forms, components);
    // "Probe" is the class name both templates carry, so this must come before the first Open.
    m_Forms->RegisterFormLogic<ProbeForm>("Probe");
    m_Forms->AddUIGroup("Default", 0, std::make_unique<game::UGuiGroupHelper>());
    m_Forms->AddUIGroup("Tips", 1, std::make_unique<game::UGuiGroupHelper>());
    m_Tween.Attach(*m_Engine);
    m_Events = std::make_unique<platform::UiEventSystem>(*m_Engine);
    m_Events->SetHoverFollowsPress(true);
    // The loader goes first, so that a load completed in this tick can be seen by the form manager
    // in the same tick. The callback captures this, which ties it to the Rig's address.
    m_Engine->AddSystem(platform::FramePhase::Update, [this](const platform::FrameClock& clock) {
      m_Loader->Update(clock.FrameCount());
      m_Forms->Update(clock.DeltaTime(), clock.RealDeltaTime());
    });
    // The facilities are handed over as plain pointers; the Rig stays the owner and must uninstall
    // them before they are destroyed.
    game::GameEntry::Facilities facilities;
    facilities.engine = m_Engine.get();
    facilities.resource = m_Loader.get();
    facilities.ui = m_Forms.get();
    facilities.tween = &m_Tween;
    game::GameEntry::Install(facilities);
    Frames(1);
  }
  ~Rig() {
    // The order matters: the forms shut down while the engine, loader, tweens and GameEntry are
    // still there for their closing code. The event system and the form manager were built on the
    // engine, so both go before it.
    m_Forms->Shutdown();
    m_Events.reset();
    m_Tween.Detach();
    game::GameEntry::Uninstall();
    m_Forms.reset();
    m_Engine.reset();
    platform::Log::SetConsoleEnabled(true);
  }

  // The name is relative to the loader's root, so the same string can then be passed to Open.
  void Write(const std::string& name, const std::string& text) {
    test_support::WriteFile(m_Dir.Path() / name, text);
  }
  void Frames(int n) {
    // Every tick has the same length, which makes elapsed time a matter of counting frames.
    for (int i = 0; i < n; ++i) m_Engine->Tick(m_FrameSeconds);
  }
  /// Opens a probe and runs the frames its open takes.
  ProbeForm& Open(const char* asset, const char* group = "Default", bool pauseCovered = false) {
    const int serial = m_Forms->OpenUIForm(asset, group, pauseCovered);
    Frames(2);
    platform::UIForm* form = m_Forms->GetUIForm(serial);
    EXPECT_NE(form, nullptr) << asset;
    // The cast to a reference throws std::bad_cast if the template's logic is not a ProbeForm.
    return dynamic_cast<ProbeForm&>(form->Logic());
  }

  platform::Engine& GetEngine() { return *m_Engine; }
  platform::FormManager& Forms() { return *m_Forms; }
  platform::UiEventSystem& Events() { return *m_Events; }
  platform::HeadlessBackend& Backend() { return *m_Backend; }

 private:
  // Declared first and therefore destroyed last, after the loader that reads from the folder.
  test_support::TempDir m_Dir;
  float m_FrameSeconds;
  platform::HeadlessBackend* m_Backend = nullptr;
  std::unique_ptr<platform::Engine> m_Engine;
  std::unique_ptr<platform::AssetLoader> m_Loader;
  std::unique_ptr<platform::FormManager> m_Forms;
  platform::TweenManager m_Tween;
  std::unique_ptr<platform::UiEventSystem> m_Events;
};

}  // namespace form_rig
