// Every dialog in the real window, over the HUD of a level in play, at the phone shapes the
// game is laid out for. Each screenshot is kept in the build folder (gallery/forms/,
// <form>-<screen>.png) so that a person can look at all of them side by side; the test
// checks that each picture is of the window's size and shows the dialog drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LiveSessionTest.h"
#include "WindowTestSupport.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/HeartFormData.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIIds.h"
#include "platform/canvas/RectTransform.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/procedure/ProcedureManager.h"

using window_test::HaveImport;

namespace {

using game::UIFormId;

struct GalleryScreen {
  const char* name;
  int width;
  int height;
};

std::ostream& operator<<(std::ostream& out, const GalleryScreen& screen) {
  return out << screen.name;
}

constexpr UIFormId kDialogs[] = {
    UIFormId::WinForm,      UIFormId::TimeOutForm,  UIFormId::NormalFailForm,
    UIFormId::DiffFailForm, UIFormId::HellFailForm, UIFormId::NormalQuitForm,
    UIFormId::DiffQuitForm, UIFormId::HellQuitForm, UIFormId::PauseForm,
    UIFormId::HeartForm,    UIFormId::SetupForm,    UIFormId::DiffTipsForm,
    UIFormId::HellTipsForm,
};

bool IsDialog(const platform::UIForm& form) {
  for (UIFormId id : kDialogs)
    if (&form.Logic() == game::UIExtension::GetUIForm(game::GameEntry::UI(), id)) return true;
  return false;
}

class FormGallery : public window_test::LiveSessionTest,
                    public ::testing::WithParamInterface<GalleryScreen> {
 protected:
  void SetUp() override {
    if (!HaveImport()) GTEST_SKIP() << "ImageMagick's import is needed for screenshots";
    // Level 6: the first timed level, so the HUD under the dialogs shows its clock.
    ASSERT_NO_FATAL_FAILURE(OpenAtLevel(6, GetParam().width, GetParam().height));
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(FramesUntil([] {
      return game::GameEntry::Procedure().IsCurrent<game::ProcedureGame>() &&
             IsOpen(UIFormId::NormalGameForm);
    })) << "the level did not start";
    RunFor(0.5);
  }

  /// Opens the dialog with the user data its opener passes and waits for its pop-in to end
  /// (the content at its full size), counted in the game's frames, not in wall time.
  bool Open(UIFormId id) {
    platform::UserData data = Level().Self();
    if (id == UIFormId::HeartForm)
      data = std::make_shared<game::HeartFormData>("No Hearts Left!", nullptr);
    if (id == UIFormId::DiffTipsForm || id == UIFormId::HellTipsForm) data = nullptr;
    game::UIExtension::OpenUIForm(game::GameEntry::UI(), id, data);
    return FramesUntil([id] {
      auto* form =
          dynamic_cast<game::UGuiForm*>(game::UIExtension::GetUIForm(game::GameEntry::UI(), id));
      const platform::Transform* content =
          form ? form->CachedObject().GetTransform().Find("Content") : nullptr;
      return content && content->LocalScale().x >= 0.999f;
    });
  }

  static void CloseDialogs() {
    for (platform::UIForm* form : game::GameEntry::UI().GetAllLoadedUIForms())
      if (IsDialog(*form)) game::GameEntry::UI().CloseUIForm(*form);
  }

  std::optional<platform::Image> Screenshot(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (window_test::RunProgram({"/usr/bin/import", "-window", m_Window, path.string()}) != 0)
      return std::nullopt;
    return window_test::ReadPng(path);
  }
};

}  // namespace

TEST_P(FormGallery, EveryDialogIsDrawnAndKeptForAPersonToLookAt) {
  const GalleryScreen& screen = GetParam();
  const std::filesystem::path folder = SEATSHUFFLE_FORM_GALLERY_DIR;
  for (UIFormId id : kDialogs) {
    const std::string name = game::ToName(id);
    SCOPED_TRACE(name);
    CloseDialogs();
    RunFor(0.1);
    const auto before = Screenshot(m_Dir.Path() / "before.png");
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(Open(id));
    const auto shot = Screenshot(folder / (name + "-" + screen.name + ".png"));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, screen.width);
    EXPECT_EQ(shot->height, screen.height);
    // The dialog is drawn over the level: a good part of the picture changed.
    int samples = 0, changed = 0;
    for (int y = 5; y < screen.height; y += 10)
      for (int x = 5; x < screen.width; x += 10) {
        const platform::Vec2 at(static_cast<float>(x), static_cast<float>(y));
        ++samples;
        if (!window_test::ColorNear(window_test::PixelAt(*shot, at),
                                    window_test::PixelAt(*before, at), 12))
          ++changed;
      }
    EXPECT_GT(changed, samples / 30) << "the dialog hardly shows";
  }
  CloseDialogs();
}

INSTANTIATE_TEST_SUITE_P(Screens, FormGallery,
                         ::testing::Values(GalleryScreen{"9x16", 540, 960},
                                           GalleryScreen{"9x19.5", 540, 1170},
                                           GalleryScreen{"9x21", 540, 1260},
                                           GalleryScreen{"720x1560", 720, 1560}),
                         [](const auto& p) {
                           std::string name = p.param.name;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });
