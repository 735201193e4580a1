/*
 * Drives forms, fade routines, a press button and a safe-area fitter in a headless rig, and checks
 * what they leave on canvases, canvas groups and rectangles. Each test builds its own Rig, so no
 * state passes from one to the next. Input is queued on the backend and takes effect as frames are
 * stepped, so a check on a press has to come after Frames. Tap wraps a whole press and release;
 * tests that must look in between queue the same steps by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FormRig.h"
#include "game/ui/CommonButton.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UiAdaptScreenSafeArea.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"

using form_rig::ProbeForm;
using form_rig::Rig;

namespace {

// The name must be one that Find can resolve from the form's root, because the result is used
// without a check.
platform::GameObject& Child(game::UGuiForm& form, const char* name) {
  return form.CachedObject().GetTransform().Find(name)->GetGameObject();
}

int NestedOrder(game::UGuiForm& form) {
  return Child(form, "Nested").GetComponent<platform::Canvas>()->SortingOrder();
}

// Canvases are updated first so that the centre comes from the current layout. Move, press and
// release get a frame each, so the pointer is already over the target when the button goes down. A
// call therefore costs three frames, which counts for tests that compare update totals.
void Tap(Rig& rig, platform::GameObject& target, int button = 0) {
  rig.Events().UpdateCanvases();
  rig.Backend().QueuePointerMove(platform::EnsureRectTransform(target).ScreenCenter());
  rig.Frames(1);
  rig.Backend().QueueButton(button, true);
  rig.Frames(1);
  rig.Backend().QueueButton(button, false);
  rig.Frames(1);
}

}  // namespace

// An order is the sum of the group's 10000, 100 for each form lower in the group, and the form's
// own original depth of 5. The third form has two below it: 10000 + 200 + 5 = 10205. Its nested
// canvas keeps its lead of 2 and sorts at 10207.
TEST(UGuiForm, SortsTenThousandPerGroupDepthAndAHundredPerPlaceKeepingNestedOffsets) {
  Rig rig;
  ProbeForm& bottom = rig.Open(Rig::kLow, "Tips");
  ProbeForm& middle = rig.Open(Rig::kLow, "Tips");
  ProbeForm& top = rig.Open(Rig::kLow, "Tips");
  EXPECT_EQ(top.OriginalDepth(), 5);
  EXPECT_EQ(top.Depth(), 10000 + 200 + 5);
  EXPECT_EQ(NestedOrder(top), 10000 + 200 + 7);
  EXPECT_EQ(middle.Depth(), 10000 + 100 + 5);
  EXPECT_EQ(bottom.Depth(), 10000 + 5);
  EXPECT_EQ(NestedOrder(bottom), 10000 + 7);

  // The group's own canvas sorts the whole group above the default group.
  auto* groupCanvas = rig.Forms().GetUIGroup("Tips")->Root()->GetComponent<platform::Canvas>();
  ASSERT_NE(groupCanvas, nullptr);
  EXPECT_EQ(groupCanvas->SortingOrder(), 10000);

  // Closing the middle form moves the top one down a place; nested canvases follow.
  rig.Forms().CloseUIForm(middle.GetUIForm());
  EXPECT_EQ(top.Depth(), 10000 + 100 + 5);
  EXPECT_EQ(NestedOrder(top), 10000 + 100 + 7);
  // A pooled instance opened again is placed afresh.
  ProbeForm& again = rig.Open(Rig::kLow, "Default");
  // The reopened form is first in a group of depth 0, so just the offsets 5 and 7 remain. They
  // have to be worked out from the original depth: adding to orders left over from "Tips" would
  // give more than 10000.
  EXPECT_EQ(again.Depth(), 0 + 0 + 5);
  EXPECT_EQ(NestedOrder(again), 7);
}

// The test steps no frames after Open, so a form that started transparent and faded in would fail
// the alpha check. Anchors of 0 and 1 tie the rectangle to the whole of its parent.
TEST(UGuiForm, OpensFullyVisibleAtOnceAndStretchedOverTheScreen) {
  Rig rig;
  ProbeForm& form = rig.Open(Rig::kLow);
  EXPECT_FLOAT_EQ(form.GetCanvasGroup()->Alpha(), 1.0f);
  EXPECT_TRUE(form.CachedCanvas()->OverrideSorting());
  auto& rect = platform::EnsureRectTransform(form.CachedObject());
  EXPECT_EQ(rect.AnchorMin(), platform::Vec2(0.0f));
  EXPECT_EQ(rect.AnchorMax(), platform::Vec2(1.0f));
  EXPECT_NE(form.CachedObject().GetComponent<platform::GraphicRaycaster>(), nullptr);
}

TEST(UGuiForm, APausedFormStaysDrawnButTakesNoTouchesAndNoUpdatesUntilResumed) {
  Rig rig;
  ProbeForm& below = rig.Open(Rig::kLow);
  platform::GameObject& button = Child(below, "btnTap");
  // This tap proves that the button works while nothing covers it, so the unchanged count further
  // down can be put down to the pause.
  Tap(rig, button);
  ASSERT_EQ(below.taps, 1);

  ProbeForm& above = rig.Open(Rig::kHigh, "Default", /*pauseCovered=*/true);
  // Taken after the covering form has opened, so the five frames that follow must leave the count
  // exactly equal. The covering form's own count shows that updates were running meanwhile.
  const int updates = below.updates;
  rig.Frames(5);
  EXPECT_EQ(below.updates, updates);
  EXPECT_GT(above.updates, 0);
  EXPECT_TRUE(below.CachedObject().ActiveInHierarchy());
  EXPECT_FALSE(below.GetCanvasGroup()->BlocksRaycasts());
  bool drawn = false;
  // Looks for the button among the graphics collected from the world's canvases, since an active
  // object alone does not show that it is still drawn.
  for (const auto& entry : platform::CollectCanvasGraphics(rig.GetEngine().GetWorld()))
    drawn |= &entry.graphic->GetGameObject() == &button;
  EXPECT_TRUE(drawn);
  Tap(rig, button);
  EXPECT_EQ(below.taps, 1);

  rig.Forms().CloseUIForm(above.GetUIForm());
  // Touches must be back when the close call returns, before any frame runs. Updates can only show
  // after a frame, hence the step that follows.
  EXPECT_TRUE(below.GetCanvasGroup()->BlocksRaycasts());
  rig.Frames(1);
  EXPECT_GT(below.updates, updates);
  Tap(rig, button);
  EXPECT_EQ(below.taps, 2);
}

TEST(UGuiForm, CloseWithAFadeClosesAtOnceWhileTheFadeTimeIsZero) {
  Rig rig;
  ProbeForm& form = rig.Open(Rig::kLow);
  // No frame is stepped between Close and the check, so the fading path must finish inside the
  // call, just as the plain Close below does.
  form.Close(false);
  EXPECT_FALSE(form.GetUIForm().IsOpen());
  ProbeForm& other = rig.Open(Rig::kLow);
  other.Close();
  EXPECT_FALSE(other.GetUIForm().IsOpen());
}

// Frames of 1/8 s, so that the sums are exact.
TEST(FadeToAlpha, ZeroDurationSetsTheAlphaAtOnceAndLongerFadesEndWithTheirLastFrame) {
  Rig rig(0.125f);
  auto& engine = rig.GetEngine();
  platform::GameObject& host = engine.GetWorld().CreateRoot("Host");
  auto& group = host.AddComponent<platform::CanvasGroup>();

  group.SetAlpha(0.2f);
  // Start runs the routine up to its first wait. A zero duration leaves nothing to wait for, so
  // the alpha is in place before any frame.
  engine.Routines().Start(host, game::UIExtension::FadeToAlpha(group, 0.8f, 0.0f, engine.Clock()));
  EXPECT_FLOAT_EQ(group.Alpha(), 0.8f);

  group.SetAlpha(0.0f);
  // At 0.125 s a frame, 0.375 s takes three frames: alpha goes 0, 1/3, 2/3, 1. Starting the
  // routine must not move it yet.
  engine.Routines().Start(host,
                          game::UIExtension::FadeToAlpha(group, 1.0f, 0.375f, engine.Clock()));
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  rig.Frames(1);
  EXPECT_NEAR(group.Alpha(), 1.0f / 3.0f, 1e-5f);
  rig.Frames(1);
  EXPECT_NEAR(group.Alpha(), 2.0f / 3.0f, 1e-5f);
  rig.Frames(1);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

  // A slider's value moves the same way.
  struct Slider {
    float value = 0.0f;
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
  } slider;
  // The routine changes the slider in place, so the slider must outlive it. It is destroyed before
  // the rig, but 0.25 s is two frames and the routine has ended by then.
  engine.Routines().Start(host,
                          game::UIExtension::SmoothValue(slider, 10.0f, 0.25f, engine.Clock()));
  rig.Frames(1);
  EXPECT_FLOAT_EQ(slider.value, 5.0f);
  rig.Frames(1);
  EXPECT_FLOAT_EQ(slider.value, 10.0f);
}

TEST(CommonButton, ActsWhenThePrimaryButtonGoesDownAndIgnoresOtherButtons) {
  Rig rig;
  ProbeForm& form = rig.Open(Rig::kLow);
  platform::GameObject& object = Child(form, "btnPress");
  auto* button = object.GetComponent<game::CommonButton>();
  ASSERT_NE(button, nullptr);
  auto* group = button->GetCanvasGroup();
  ASSERT_NE(group, nullptr);

  // This tap also rests the pointer on the button, so the zero hover count shows that in this rig
  // a pointer alone is not a hover.
  Tap(rig, object, /*right button*/ 1);
  EXPECT_EQ(form.presses, 0);
  EXPECT_EQ(form.hovers, 0);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

  rig.Events().UpdateCanvases();
  rig.Backend().QueuePointerMove(platform::EnsureRectTransform(object).ScreenCenter());
  rig.Frames(1);
  rig.Backend().QueueButton(0, true);
  rig.Frames(1);
  // On the press itself, before any release.
  EXPECT_EQ(form.presses, 1);
  // The hover arrives together with the press here, so one press raises each count by one.
  EXPECT_EQ(form.hovers, 1);
  EXPECT_FLOAT_EQ(group->Alpha(), game::CommonButton::OnClickAlpha);
  rig.Frames(10);
  EXPECT_FLOAT_EQ(group->Alpha(), game::CommonButton::OnClickAlpha);
  rig.Backend().QueueButton(0, false);
  rig.Frames(1);
  EXPECT_EQ(form.presses, 1);
  // Released and, on a touch screen, left: it fades back to full over 0.3 s.
  rig.Frames(30);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST(CommonButton, AMouseOverItShowsTheHoverLookAFingerShowsOnlyThePress) {
  using Look = game::CommonButton::Look;
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    Rig rig;
    // With this set, hovering comes with a press, as for a finger; otherwise a resting pointer
    // hovers, as a mouse does. The same steps then run for both, and only the expected look and
    // scale differ.
    rig.Events().SetHoverFollowsPress(touch);
    ProbeForm& form = rig.Open(Rig::kLow);
    platform::GameObject& object = Child(form, "btnPress");
    auto* button = object.GetComponent<game::CommonButton>();
    ASSERT_NE(button, nullptr);
    platform::CanvasGroup& group = *button->GetCanvasGroup();
    platform::Transform& transform = object.GetTransform();
    const float hover = touch ? 1.0f : game::CommonButton::OnHoverScale;
    // Never faded but while pressed; larger only under a mouse that is not pressing.
    auto expect = [&](Look look, float alpha, float scale) {
      EXPECT_EQ(button->GetLook(), look);
      EXPECT_FLOAT_EQ(group.Alpha(), alpha);
      EXPECT_NEAR(transform.LocalScale().x, scale, 1e-4f);
      EXPECT_NEAR(transform.LocalScale().y, scale, 1e-4f);
    };

    rig.Events().UpdateCanvases();
    rig.Backend().QueuePointerMove(platform::EnsureRectTransform(object).ScreenCenter());
    // Thirty frames let the change of look settle before its final values are compared.
    rig.Frames(30);
    expect(touch ? Look::Rest : Look::Hover, 1.0f, hover);
    EXPECT_EQ(form.hovers, touch ? 0 : 1);

    rig.Backend().QueueButton(0, true);
    rig.Frames(1);
    // The press outranks the hover: even under a mouse the scale is back to 1 within one frame.
    expect(Look::Pressed, game::CommonButton::OnClickAlpha, 1.0f);
    EXPECT_EQ(form.presses, 1);
    rig.Frames(10);
    expect(Look::Pressed, game::CommonButton::OnClickAlpha, 1.0f);

    // Released over it: a mouse is still there, a finger has gone.
    rig.Backend().QueueButton(0, false);
    // Extremes are gathered on every frame because the end state would hide a brief flash. For a
    // finger the scale limit is 1, so even one frame of hover growth fails.
    float smallest = 1.0f, largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
      rig.Frames(1);
      smallest = std::min(smallest, group.Alpha());
      largest = std::max(largest, transform.LocalScale().x);
    }
    expect(touch ? Look::Rest : Look::Hover, 1.0f, hover);
    EXPECT_GE(smallest, game::CommonButton::OnClickAlpha);
    EXPECT_LE(largest, hover + 1e-4f) << "a finger never shows the hover look";

    rig.Backend().QueuePointerMove({5.0f, 5.0f});
    rig.Frames(30);
    expect(Look::Rest, 1.0f, 1.0f);
  }
}

TEST(UiAdaptScreenSafeArea, FitsItsRectangleToTheSafeAreaOnceWhenItStarts) {
  Rig rig;
  platform::Screen& screen = rig.GetEngine().GetScreen();
  screen.SetSize(1080, 2340);
  // The values are x, y, width and height: 2340 - 90 - 120 = 2130 high, from 90 up to 2220.
  // Divided by the screen height, the vertical anchors become 90/2340, about 0.038, and 2220/2340,
  // about 0.949.
  screen.SetSafeArea({0.0f, 90.0f, 1080.0f, 2340.0f - 90.0f - 120.0f});
  platform::GameObject& object = rig.Forms().InstanceRoot()->CreateChild("Bars");
  auto& fit = object.AddComponent<game::UiAdaptScreenSafeArea>();
  // The component fits itself when it starts, so the screen has to be set up before this frame.
  rig.Frames(1);
  auto& rect = platform::EnsureRectTransform(object);
  EXPECT_NEAR(rect.AnchorMin().x, 0.0f, 1e-6f);
  EXPECT_NEAR(rect.AnchorMin().y, 90.0f / 2340.0f, 1e-6f);
  EXPECT_NEAR(rect.AnchorMax().x, 1.0f, 1e-6f);
  EXPECT_NEAR(rect.AnchorMax().y, (2340.0f - 120.0f) / 2340.0f, 1e-6f);
  // With no size delta the rectangle is exactly the span between its anchors.
  EXPECT_EQ(rect.SizeDelta(), platform::Vec2(0.0f));

  // Later changes are not followed; a safe area that is the whole screen fills it.
  screen.ClearSafeArea();
  rig.Frames(2);
  EXPECT_NEAR(rect.AnchorMin().y, 90.0f / 2340.0f, 1e-6f);
  // A direct call reads the screen again, which is how a later change gets applied.
  fit.AdaptAnchorsValue(screen);
  EXPECT_EQ(rect.AnchorMin(), platform::Vec2(0.0f));
  EXPECT_EQ(rect.AnchorMax(), platform::Vec2(1.0f));
}
