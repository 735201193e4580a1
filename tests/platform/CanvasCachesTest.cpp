// The event system lays the canvases out only after a change and keeps the draw list that
// pointer hits are tested against until then. After each kind of change made between two
// frames, the frame must leave the layout where a full pass puts it, and hits must follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/ScrollRect.h"

using namespace ui_test;

namespace {

/// A column of two boxes in a panel with a content size fitter, on a root canvas.
struct Column {
  explicit Column(UiEngine& ui) {
    GameObject& root = MakeRootCanvas(ui.GetWorld(), "UI", ui.Screen());
    GameObject& panel =
        AddRect(root, "Panel", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f, 1.0f), Vec2(0, 400), Vec2(400));
    group = &panel.AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    fitter = &panel.AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    first = &AddBox(panel, "First", Vec2(0), Vec2(200, 100));
    second = &AddBox(panel, "Second", Vec2(0), Vec2(200, 100));
    AddImage(*second);
    // A pass that moved something runs again the next frame: a few frames settle it.
    for (int i = 0; i < 3; ++i) ui.Tick();
  }
  VerticalLayoutGroup* group;
  ContentSizeFitter* fitter;
  GameObject* first;
  GameObject* second;
};

RectTransform& RectOf(GameObject& object) { return *object.GetComponent<RectTransform>(); }

/// What the frame left, beside what a full layout pass makes of the same scene.
void ExpectLayoutStands(UiEngine& ui, const Column& column) {
  const Vec3 framePosition = column.second->GetTransform().LocalPosition();
  const Vec2 frameSize = RectOf(*column.second).SizeDelta();
  const auto version = ui.GetWorld().LayoutVersion();
  ui.Ui().UpdateCanvases();
  EXPECT_EQ(ui.GetWorld().LayoutVersion(), version) << "a full pass still moved something";
  EXPECT_EQ(column.second->GetTransform().LocalPosition(), framePosition);
  EXPECT_EQ(RectOf(*column.second).SizeDelta(), frameSize);
}

}  // namespace

TEST(UiEventSystem, AFrameAfterAnyLayoutChangeLeavesTheLayoutWhereAFullPassPutsIt) {
  struct Case {
    const char* change;
    std::function<void(UiEngine&, Column&)> apply;
  };
  const std::vector<Case> cases = {
      {"nothing", [](UiEngine&, Column&) {}},
      {"a box resized",
       [](UiEngine&, Column& c) {
         RectOf(*c.first).SetSizeDelta({200, 300});
       }},
      {"a box deactivated", [](UiEngine&, Column& c) { c.first->SetActive(false); }},
      {"a box added",
       [](UiEngine&, Column& c) {
         AddBox(*c.first->Parent(), "Third", Vec2(0), Vec2(50, 50));
         c.first->Parent()->Children().back()->GetTransform().SetSiblingIndex(0);
       }},
      {"the boxes re-ordered",
       [](UiEngine&, Column& c) { c.second->GetTransform().SetSiblingIndex(0); }},
      {"the spacing changed", [](UiEngine&, Column& c) { c.group->SetSpacing(40); }},
      {"the group reversed", [](UiEngine&, Column& c) { c.group->SetReverseArrangement(true); }},
      {"the group disabled", [](UiEngine&, Column& c) { c.group->SetEnabled(false); }},
      {"the widths taken over",
       [](UiEngine&, Column& c) {
         c.group->SetPadding({20, 20, 0, 0});
         c.group->SetChildControlWidth(true);
       }},
      {"the fit switched off, then the panel resized",
       [](UiEngine&, Column& c) {
         c.fitter->SetVerticalFit(FitMode::Unconstrained);
         RectOf(*c.first->Parent()).SetSizeDelta({600, 900});
       }},
      {"the panel's Transform moved by code",
       [](UiEngine&, Column& c) {
         c.first->Parent()->GetTransform().SetLocalPosition({5, 5, 0});
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    UiEngine ui;
    Column column(ui);
    test.apply(ui, column);
    ui.Tick();
    ExpectLayoutStands(ui, column);
  }
}

TEST(UiEventSystem, ARectangleChangedByCodeIsLaidOutOnTheNextFrame) {
  UiEngine ui;
  Column column(ui);
  const float before = column.second->GetTransform().LocalPosition().y;
  RectOf(*column.first).SetSizeDelta({200, 300});
  ui.Tick();
  EXPECT_FLOAT_EQ(column.second->GetTransform().LocalPosition().y, before - 200.0f);
}

TEST(UiEventSystem, PointerHitsFollowEveryChangeOfWhatIsUnderThePointer) {
  struct Case {
    const char* change;
    std::function<void(UiEngine&, Column&)> apply;
    bool over;  // the pointer is still over a graphic
  };
  const std::vector<Case> cases = {
      {"nothing", [](UiEngine&, Column&) {}, true},
      {"the box scaled down by its Transform",
       [](UiEngine&, Column& c) {
         c.second->GetTransform().SetLocalScale({0.1f, 0.1f, 1});
       },
       false},
      {"the box moved by its rectangle",
       [](UiEngine&, Column& c) {
         RectOf(*c.first).SetSizeDelta({200, 600});
       },
       false},
      {"the image disabled",
       [](UiEngine&, Column& c) { c.second->GetComponent<UiImage>()->SetEnabled(false); }, false},
      {"the image no raycast target",
       [](UiEngine&, Column& c) { c.second->GetComponent<UiImage>()->SetRaycastTarget(false); },
       false},
      {"a canvas group letting touches through",
       [](UiEngine&, Column& c) { c.second->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
       false},
      {"the box deactivated", [](UiEngine&, Column& c) { c.second->SetActive(false); }, false},
      {"the box destroyed", [](UiEngine& ui, Column& c) { ui.GetWorld().Destroy(*c.second); },
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    UiEngine ui;
    Column column(ui);
    // Just inside the box's right edge: a smaller or moved box leaves the point.
    const CanvasRect bounds = RectOf(*column.second).ScreenBounds();
    const Vec2 point(bounds.x + bounds.width - 2.0f, bounds.y + bounds.height * 0.5f);
    ui.MoveTo(point);
    ASSERT_TRUE(ui.Ui().IsPointerOverUI());
    test.apply(ui, column);
    ui.Tick();
    EXPECT_EQ(ui.Ui().IsPointerOverUI(point), test.over);
  }
}
