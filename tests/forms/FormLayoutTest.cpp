/*
 * Runs the headless game at three screen sizes and checks where the forms' buttons and bars land
 * in screen pixels. Each case builds its own FormsGame and reaches the menu and a level by
 * tapping, so the forms are measured in a running game. One test opens the forms one after another
 * by number and closes each before the next. The other sets a safe area before the menu opens and
 * compares the bars with its edges.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "FormsTestSupport.h"
#include "game/ui/HeartFormData.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/engine/Engine.h"

using namespace forms_test;

namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
  // Both insets are in screen pixels, and only the safe-area test applies them.
  float insetTop;  // notch
  float insetBottom;
};

// gtest prints a failing case through this operator; it must stay in the namespace of ScreenCase
// to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ScreenCase& c) { return out << c.name; }

/// Opens a form as its opener would (a level is in play) and waits for its pop-in.
game::UGuiForm* OpenLikeTheGame(FormsGame& game, UIFormId id) {
  platform::UserData data = Level().Self();
  if (id == UIFormId::HeartForm)
    data = std::make_shared<game::HeartFormData>("No Hearts Left!", nullptr);
  if (id == UIFormId::MainForm)
    data = game::GameEntry::Procedure().GetProcedure<game::ProcedureMain>()->shared_from_this();
  if (id == UIFormId::DiffTipsForm || id == UIFormId::HellTipsForm) data = nullptr;
  game::UIExtension::OpenUIForm(game::GameEntry::UI(), id, data);
  // Null when the form has not opened within WaitForForm's 120 frames, which the caller turns into
  // a fatal failure.
  return game.WaitForForm(id) ? game.Form(id) : nullptr;
}

float TopOf(FormsGame& game, platform::GameObject& object) {
  game.CentreOf(object);  // lays the canvases out
  // Screen y grows upward, so the top edge is the largest y and the bottom edge is the rectangle's
  // own y.
  return platform::EnsureRectTransform(object).ScreenBounds().Max().y;
}

float BottomOf(FormsGame& game, platform::GameObject& object) {
  game.CentreOf(object);
  return platform::EnsureRectTransform(object).ScreenBounds().y;
}

}  // namespace

class FormLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FormLayout, EveryButtonOfEveryFormIsLargeEnoughOnScreenAndTakesItsTap) {
  const ScreenCase& c = GetParam();
  Start start;
  start.screenWidth = c.width;
  start.screenHeight = c.height;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  // Removes the HUD that ToLevel opened, so that it neither covers the forms under test nor counts
  // as already open when its own id comes up.
  game::GameEntry::UI().CloseAllLoadedUIForms();
  const platform::Vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));

  // The ids are walked as plain numbers, so a form with an id above 17 is tested only when this
  // bound is raised.
  for (int value = 1; value <= 17; ++value) {
    const auto id = static_cast<UIFormId>(value);
    SCOPED_TRACE(game::ToName(id));
    game::UGuiForm* form = OpenLikeTheGame(game, id);
    ASSERT_NE(form, nullptr);
    const float scale = form->CachedCanvas()->ScaleFactor();
    int buttons = 0;
    for (platform::Button* button :
         form->CachedObject().GetComponentsInChildren<platform::Button>()) {
      platform::GameObject& object = button->GetGameObject();
      SCOPED_TRACE(object.Name());
      ++buttons;
      EXPECT_TRUE(button->HasClickHandler());
      EXPECT_TRUE(game.IsHitAtCentre(object));
      const platform::CanvasRect bounds = platform::EnsureRectTransform(object).ScreenBounds();
      // Dividing by the canvas scale gives canvas units, so one minimum serves all screens: 80
      // pixels at a scale of 2/3 count as 120. The half unit below 120 absorbs rounding.
      EXPECT_GE(bounds.width / scale, 119.5f);
      EXPECT_GE(bounds.height / scale, 119.5f);
      EXPECT_GE(bounds.x, 0.0f);
      EXPECT_GE(bounds.y, 0.0f);
      EXPECT_LE(bounds.Max().x, screen.x);
      EXPECT_LE(bounds.Max().y, screen.y);
    }
    const bool notice = id == UIFormId::DiffTipsForm || id == UIFormId::HellTipsForm;
    // Works both ways: the two tips forms must have no button, and the others at least one, so an
    // empty button loop cannot pass unnoticed.
    EXPECT_EQ(buttons == 0, notice);
    game::GameEntry::UI().CloseUIForm(form->GetUIForm());
    game.Frames(1);
  }
}

TEST_P(FormLayout, BarsKeepToTheEdgesOfTheSafeArea) {
  const ScreenCase& c = GetParam();
  Start start;
  start.screenWidth = c.width;
  start.screenHeight = c.height;
  FormsGame game(start);
  platform::Screen& screen = game::GameEntry::Engine().GetScreen();
  // Size and safe area are set before ToMenu so that the menu is already laid out within them. The
  // rectangle starts at the bottom left: for the tall screen y is 60 and the height 2520 - 110 -
  // 60 = 2350.
  screen.SetSize(c.width, c.height);
  screen.SetSafeArea(
      {0.0f, c.insetBottom, static_cast<float>(c.width), c.height - c.insetTop - c.insetBottom});
  ASSERT_TRUE(game.ToMenu());
  const float top = c.height - c.insetTop;
  // The bars are laid out from the 1080-wide reference, 24 units below the top.
  const float below = 24.0f * c.width / 1080.0f;
  EXPECT_NEAR(TopOf(game, *game.Find(UIFormId::MainForm, "TopBar")), top - below, 1.0f);
  EXPECT_NEAR(BottomOf(game, *game.Find(UIFormId::MainForm, "BottomArea")), c.insetBottom, 1.0f);
  // The background still fills the whole screen.
  EXPECT_NEAR(TopOf(game, *game.Find(UIFormId::MainForm, "Background")),
              static_cast<float>(c.height), 1.0f);

  ASSERT_TRUE(game.ToLevel());
  const UIFormId hud = game.Hud();
  EXPECT_NEAR(TopOf(game, *game.Find(hud, "TopBar")), top - below, 1.0f);
  // The booster bar is only bounded, not pinned: above the bottom inset, by less than 100 pixels.
  EXPECT_GT(BottomOf(game, *game.Find(hud, "BoosterBar")), c.insetBottom);
  EXPECT_LT(BottomOf(game, *game.Find(hud, "BoosterBar")), c.insetBottom + 100.0f);
}

// The case names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, FormLayout,
                         ::testing::Values(ScreenCase{"Reference9by16", 1080, 1920, 0, 0},
                                           ScreenCase{"Tall9by21WithNotch", 1080, 2520, 110, 60},
                                           ScreenCase{"Small9by19_5", 720, 1560, 60, 30}),
                         [](const auto& p) { return std::string(p.param.name); });
