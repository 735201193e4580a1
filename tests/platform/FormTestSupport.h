/*
 * Gives form tests a ready manager and a form logic that logs its hooks as strings, so a test can
 * compare the order of calls. The fixture writes two templates to its folder, builds the manager,
 * ties the class name in the templates to the recording logic and adds two groups. A test then
 * opens a form and runs a frame, in which the loader is updated before the manager so that one
 * frame is enough to complete the open.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/framework/form/FormManager.h"
#include "platform/scene/GameObject.h"
#include "support/TemplateFolderFixture.h"

namespace form_test {

using namespace platform;
using test_support::Data;
using test_support::Events;

inline constexpr const char* kMain = "UI/MainForm.template.json";
inline constexpr const char* kDialog = "UI/Dialog.template.json";

/// Records every hook with the form's serial id ("Open 1 7", "Pause 2", …); an optional
/// action runs in OnUpdate.
class RecordingForm : public UIFormLogic {
 public:
  // Runs after the update is recorded, so whatever it triggers appears later in the log.
  std::function<void(RecordingForm&)> onUpdate;

 protected:
  std::string Serial() const { return std::to_string(GetUIForm().SerialId()); }
  void Record(const std::string& text) { Events().push_back(text); }
  void OnInit(const UserData& data) override {
    // The base runs first here and in the other hooks, so an entry is written once the base work
    // has returned.
    UIFormLogic::OnInit(data);
    Record("Init " + Serial() + " " + Data(data));
  }
  void OnOpen(const UserData& data) override {
    UIFormLogic::OnOpen(data);
    CachedObject().SetLayer(7);  // the base close puts the original layer back
    Record("Open " + Serial() + " " + Data(data));
  }
  void OnClose(bool isShutdown, const UserData& data) override {
    UIFormLogic::OnClose(isShutdown, data);
    Record("Close " + Serial() + " " + Data(data) + (isShutdown ? " shutdown" : ""));
  }
  void OnPause() override {
    UIFormLogic::OnPause();
    Record("Pause " + Serial());
  }
  void OnResume() override {
    UIFormLogic::OnResume();
    Record("Resume " + Serial());
  }
  void OnCover() override {
    UIFormLogic::OnCover();
    Record("Cover " + Serial());
  }
  void OnReveal() override {
    UIFormLogic::OnReveal();
    Record("Reveal " + Serial());
  }
  void OnRefocus(const UserData& data) override {
    UIFormLogic::OnRefocus(data);
    Record("Refocus " + Serial() + " " + Data(data));
  }
  void OnUpdate(float elapse, float realElapse) override {
    UIFormLogic::OnUpdate(elapse, realElapse);
    Record("Update " + Serial());
    if (onUpdate) onUpdate(*this);
  }
  void OnDepthChanged(int groupDepth, int depthInGroup) override {
    UIFormLogic::OnDepthChanged(groupDepth, depthInGroup);
    // The group depth comes before the place in the group: form 4 at place 1 in "Top" gives "Depth
    // 4 10 1".
    Record("Depth " + Serial() + " " + std::to_string(groupDepth) + " " +
           std::to_string(depthInGroup));
  }
};

/// A form manager with the groups "Default" (depth 0) and "Top" (depth 10) over a folder
/// of form templates.
class FormFixture : public test_support::TemplateFolderFixture {
 protected:
  FormFixture() {
    FormManager::RegisterComponents(m_Registry);
    for (const char* asset : {kMain, kDialog})
      Write(asset,
            R"({"name": "Form", "components": [{"type": "UIFormLogic", "class": "Recording"}]})");
    m_Forms = std::make_unique<FormManager>(m_World, m_Loader);
    // The name must equal the "class" value in the templates written above.
    m_Forms->RegisterFormLogic<RecordingForm>("Recording");
    m_Forms->AddUIGroup("Default", 0);
    m_Forms->AddUIGroup("Top", 10);
  }
  /// One frame: the loader's update, then the manager's.
  void Frame() {
    m_Loader.Update(++m_Frame);
    m_Forms->Update(0.02f, 0.02f);
  }
  RecordingForm* Logic(int serialId) {
    // Gives null for an unknown id and also for a form whose logic is another class, so callers
    // must check.
    UIForm* form = m_Forms->GetUIForm(serialId);
    return form ? dynamic_cast<RecordingForm*>(&form->Logic()) : nullptr;
  }
  /// Opens a form and runs the frame that completes it; returns its serial id.
  int Opened(const char* asset = kMain, const char* group = "Default", bool pause = false,
             UserData data = {}) {
    const int serialId = m_Forms->OpenUIForm(asset, group, pause, std::move(data));
    Frame();
    EXPECT_TRUE(m_Forms->HasUIForm(serialId)) << asset;
    return serialId;
  }

  // Built from the inherited world and loader, and as a member of the derived class destroyed
  // before them.
  std::unique_ptr<FormManager> m_Forms;
};

}  // namespace form_test
