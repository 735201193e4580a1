/*
 * Drives the UI event system with simulated pointer moves, presses and releases, and checks which
 * object is hit, which events it gets and when that becomes a click. Two screen builders lay out a
 * button form and a long scroll list on a canvas and count clicks through handlers. Both update
 * the canvases before a test aims at something, as screen positions depend on the layout. The
 * later tests cover drags, which share the press with buttons and must cancel the click.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/ScrollRect.h"

using namespace platform;
using namespace ui_test;

namespace {

/// A screen with one form holding a button in the middle, built like the game's forms:
/// a root canvas, a form canvas with a raycaster and a canvas group.
struct ButtonScreen {
  // Building goes from parent to child, and root is a reference taken from the world, so the
  // engine passed in must outlive this struct.
  explicit ButtonScreen(UiEngine& ui) : root(MakeRootCanvas(ui.GetWorld(), "Canvas", ui.Screen())) {
    form = &AddStretched(root, "Form");
    form->AddComponent<Canvas>().SetOverrideSorting(true);
    form->AddComponent<GraphicRaycaster>();
    group = &form->AddComponent<CanvasGroup>();
    buttonObject = &AddBox(*form, "btnStart", {0, -300}, {400, 150});
    AddImage(*buttonObject);
    AddImage(AddStretched(*buttonObject,
                          "Label"));  // a child graphic: the press still reaches the button
    button = &buttonObject->AddComponent<Button>();
    // The handler captures this, so the struct must stay where it was built; a copy or move would
    // leave the callback counting on the old object.
    button->SetClickHandler([this] { ++clicks; });
    probe = &buttonObject->AddComponent<PointerProbe>();
    // The layout has to be resolved before the centre is read, or the tests would aim at a
    // position that has not been computed yet.
    ui.Ui().UpdateCanvases();
    centre = buttonObject->GetComponent<RectTransform>()->ScreenCenter();
  }

  GameObject& root;
  GameObject* form = nullptr;
  CanvasGroup* group = nullptr;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  PointerProbe* probe = nullptr;
  Vec2 centre{0.0f};
  int clicks = 0;
};

}  // namespace

TEST(UiEventSystem, AButtonClicksOnAPrimaryReleaseOverItself) {
  UiEngine ui(720, 1280);
  ButtonScreen screen(ui);
  EXPECT_NEAR(screen.centre.x, 360.0f, 0.01f);
  // The offset of -300 is in canvas units. A 720 pixel wide screen scales them by 720 / 1080 =
  // 2/3, so the button sits 200 pixels below the middle at 640.
  EXPECT_NEAR(screen.centre.y, 640.0f - 200.0f, 0.01f);

  ui.MoveTo(screen.centre);
  // Hover reports the topmost graphic, here the Label child, while the press is credited to the
  // button above it in the hierarchy. The two queries therefore return different objects at the
  // same point.
  EXPECT_EQ(ui.Ui().HoveredObject(),
            &screen.buttonObject->GetTransform().GetChild(0)->GetGameObject());
  ui.Press();
  EXPECT_EQ(screen.clicks, 0);  // a standard button waits for the release
  EXPECT_EQ(ui.Ui().PressedObject(PointerButton::Left), screen.buttonObject);
  ui.Release();
  EXPECT_EQ(screen.clicks, 1);
  EXPECT_EQ(screen.probe->Kinds(), (std::vector<std::string>{"enter", "down", "up"}));
  EXPECT_EQ(ui.Ui().PressedObject(PointerButton::Left), nullptr);
}

TEST(UiEventSystem, OtherButtonsReachHandlersWithTheirButtonButNeverClick) {
  UiEngine ui;
  ButtonScreen screen(ui);
  ui.Tap(screen.centre, 1);
  ui.Tap(screen.centre, 2);
  EXPECT_EQ(screen.clicks, 0);
  // Stops before the indexed checks below if the number of events is wrong. The pointer does not
  // leave between taps, so there is a single enter at index 0.
  ASSERT_EQ(screen.probe->events.size(), 5u);  // enter, then down / up twice
  EXPECT_EQ(screen.probe->events[1].kind, "down");
  EXPECT_EQ(screen.probe->events[1].button, PointerButton::Right);
  EXPECT_EQ(screen.probe->events[4].kind, "up");
  EXPECT_EQ(screen.probe->events[4].button, PointerButton::Middle);
}

TEST(UiEventSystem, ReleasingElsewhereSendsUpToThePressedButtonButNoClick) {
  UiEngine ui;
  ButtonScreen screen(ui);
  ui.MoveTo(screen.centre);
  ui.Press();
  ui.MoveTo({20, 20});
  ui.Release();
  EXPECT_EQ(screen.clicks, 0);
  // The pressed object keeps its claim on the release even after the pointer has left, so "up"
  // still arrives after "exit". A handler that starts something on "down" can rely on getting the
  // matching "up".
  EXPECT_EQ(screen.probe->Kinds(), (std::vector<std::string>{"enter", "down", "exit", "up"}));

  // Coming back over the button before letting go clicks after all.
  ui.MoveTo(screen.centre);
  ui.Press();
  ui.MoveTo({20, 20});
  ui.MoveTo(screen.centre);
  ui.Release();
  EXPECT_EQ(screen.clicks, 1);
}

TEST(UiEventSystem, ButtonsThatCannotInteractDoNotClick) {
  UiEngine ui;
  ButtonScreen screen(ui);
  screen.button->SetInteractable(false);
  ui.Tap(screen.centre);
  EXPECT_EQ(screen.clicks, 0);
  screen.button->SetInteractable(true);
  // The button itself is interactable again here, so the second tap shows that the group alone can
  // block the click.
  screen.group->SetInteractable(false);
  ui.Tap(screen.centre);
  EXPECT_EQ(screen.clicks, 0);
  // Being disabled suppresses the click, not the pointer events: both taps still deliver down and
  // up to the probe.
  EXPECT_EQ(screen.probe->Kinds(), (std::vector<std::string>{"enter", "down", "up", "down", "up"}));
  screen.group->SetInteractable(true);
  ui.Tap(screen.centre);
  EXPECT_EQ(screen.clicks, 1);
}

TEST(UiEventSystem, TheTopmostFormThatTakesTouchesGetsThem) {
  UiEngine ui;
  ButtonScreen screen(ui);
  GameObject& dialog = AddStretched(screen.root, "Dialog");
  dialog.AddComponent<Canvas>().SetOverrideSorting(true);
  // Puts the dialog above the form, whose order was left at its default. The Dim image covers the
  // screen and so catches the tap before the button can.
  dialog.GetComponent<Canvas>()->SetSortingOrder(100);
  dialog.AddComponent<GraphicRaycaster>();
  auto& dialogGroup = dialog.AddComponent<CanvasGroup>();
  AddImage(AddStretched(dialog, "Dim")).SetColor({0, 0, 0, 0.6f});

  ui.Tap(screen.centre);
  EXPECT_EQ(screen.clicks, 0);
  EXPECT_TRUE(screen.probe->events.empty());
  EXPECT_TRUE(ui.Ui().IsPointerOverUI());

  // A paused form under a dialog that lets touches through still takes them.
  dialogGroup.SetBlocksRaycasts(false);
  ui.Tap(screen.centre);
  EXPECT_EQ(screen.clicks, 1);
  // The form itself stops taking touches while paused.
  screen.group->SetBlocksRaycasts(false);
  ui.Tap(screen.centre);
  EXPECT_EQ(screen.clicks, 1);
  // The dialog and the form both let touches through now, so the raycast finds nothing and the
  // pointer no longer counts as being over UI.
  EXPECT_FALSE(ui.Ui().IsPointerOverUI());
}

TEST(UiEventSystem, OnATouchScreenThePointerEntersOnPressAndLeavesAfterRelease) {
  UiEngine ui;
  ButtonScreen screen(ui);
  // A finger has no position between touches, so moving alone must not produce "enter". The press
  // brings it and the release ends with "exit", leaving no hovered object.
  ui.Ui().SetHoverFollowsPress(true);
  ui.MoveTo(screen.centre);
  EXPECT_TRUE(screen.probe->events.empty());
  ui.Press();
  ui.Release();
  EXPECT_EQ(screen.probe->Kinds(), (std::vector<std::string>{"enter", "down", "up", "exit"}));
  EXPECT_EQ(screen.clicks, 1);
  EXPECT_EQ(ui.Ui().HoveredObject(), nullptr);
}

TEST(UiEventSystem, AClickHandlerMayDestroyItsButton) {
  UiEngine ui;
  ButtonScreen screen(ui);
  // Replaces the handler set by the constructor. Destroying the form here happens while its own
  // click is still being delivered, so the event system must not touch the button as if it were
  // alive afterwards.
  screen.button->SetClickHandler([&] {
    ++screen.clicks;
    ui.GetWorld().Destroy(*screen.form);
  });
  ui.Tap(screen.centre);
  EXPECT_EQ(screen.clicks, 1);
  // The following frame removes the destroyed form. The hover and raycast checks then make sure no
  // pointer to it remains.
  ui.Tick();
  EXPECT_EQ(ui.GetWorld().Find("Canvas/Form"), nullptr);
  EXPECT_EQ(ui.Ui().HoveredObject(), nullptr);
  EXPECT_EQ(ui.Ui().Raycast(screen.centre), nullptr);
}

namespace {

/// A scroll view filling the screen with 30 buttons in a column.
struct ScrollScreen {
  explicit ScrollScreen(UiEngine& ui) : root(MakeRootCanvas(ui.GetWorld(), "Canvas", ui.Screen())) {
    GameObject& view = AddStretched(root, "Scroll");
    view.AddComponent<RectMask2D>();
    AddImage(view);
    // Anchored to the top edge with its pivot there, so the content grows downwards when the
    // fitter changes its height. The 30 rows of 200 add up to 6000, well over the 1920 high
    // screen, which leaves room to scroll.
    content = &AddRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    content->AddComponent<VerticalLayoutGroup>().SetChildAlignment(TextAnchor::UpperCenter);
    content->AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 30; ++i) {
      GameObject& node = AddBox(*content, "Node" + std::to_string(i), {0, 0}, {300, 200});
      AddImage(node);
      // Captures this as in ButtonScreen, so this struct must not be moved either. The buttons
      // share one counter because the tests ask whether a click happened, not where.
      node.AddComponent<Button>().SetClickHandler([this] { ++clicks; });
    }
    scroll = &view.AddComponent<ScrollRect>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    ui.Ui().UpdateCanvases();
  }
  // Screen Y points up, so the top edge is the lower edge plus the height. At rest it lies on the
  // top of the screen, and scrolling down the list raises it.
  float ContentTop() const {
    return content->GetComponent<RectTransform>()->ScreenBounds().y +
           content->GetComponent<RectTransform>()->ScreenBounds().height;
  }

  GameObject& root;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

}  // namespace

TEST(ScrollRect, DraggingMovesTheContentWithThePointerAndCancelsTheClick) {
  UiEngine ui;
  ScrollScreen screen(ui);
  // Without inertia the content moves by the drag alone, which keeps the positions below exact.
  screen.scroll->SetInertia(false);
  EXPECT_NEAR(screen.ContentTop(), 1920.0f, 0.01f);

  ui.MoveTo({540, 1000});
  ui.Press();
  ui.MoveTo({540, 1300});  // drag the content up by 300 pixels
  EXPECT_TRUE(screen.scroll->IsDragging());
  EXPECT_NEAR(screen.ContentTop(), 1920.0f + 300.0f, 0.01f);
  ui.Release();
  // The press landed in the column of buttons, but turning into a drag takes the click away from
  // it.
  EXPECT_EQ(screen.clicks, 0);
  EXPECT_FALSE(screen.scroll->IsDragging());

  // Dragging down past the top stops at the top.
  ui.MoveTo({540, 1000});
  ui.Press();
  ui.MoveTo({540, 500});
  // The content was 300 pixels up and the drag pulls it down by 500, so the last 200 are
  // discarded.
  EXPECT_NEAR(screen.ContentTop(), 1920.0f, 0.01f);
  EXPECT_NEAR(screen.scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  // And up past the bottom stops at the bottom.
  ui.MoveTo({540, 1000 + 20000});
  EXPECT_NEAR(screen.scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
  ui.Release();

  // A small wobble under the drag threshold is still a tap.
  ui.MoveTo({540, 1100});
  ui.Press();
  ui.MoveTo({544, 1104});
  ui.Release();
  // The wobble is about 5.7 pixels long (4 each way). The counter was still 0 before it, so this
  // one click comes from the tap.
  EXPECT_EQ(screen.clicks, 1);
}

TEST(ScrollRect, AFlungContentGlidesOnAndComesToRestInsideItsLimits) {
  UiEngine ui;
  ScrollScreen screen(ui);
  // Starting in the middle leaves room on both sides, so the fling is not cut off by a limit at
  // once.
  screen.scroll->SetVerticalNormalizedPosition(0.5f);
  ui.MoveTo({540, 900});
  ui.Press();
  for (int i = 1; i <= 4; ++i) ui.MoveTo({540, 900.0f - 40.0f * static_cast<float>(i)});
  ui.Release();
  const float released = screen.scroll->VerticalNormalizedPosition();
  // The pointer moved down in four steps of 40 pixels, so the velocity is negative. Content moving
  // down shows what lies nearer the top, which raises the normalized position towards 1.
  EXPECT_LT(screen.scroll->Velocity(), 0.0f);
  for (int i = 0; i < 30; ++i) ui.Tick();
  EXPECT_GT(screen.scroll->VerticalNormalizedPosition(), released);
  // The limit of 400 ticks makes a glide that never stops fail the next check instead of hanging
  // the test. Velocity has to reach exactly zero, not merely become small.
  for (int i = 0; i < 400 && screen.scroll->Velocity() != 0.0f; ++i) ui.Tick();
  EXPECT_EQ(screen.scroll->Velocity(), 0.0f);
  EXPECT_LE(screen.scroll->VerticalNormalizedPosition(), 1.0f + 1e-4f);
}
