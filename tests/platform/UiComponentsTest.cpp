/*
 * Checks that UI components end up in the expected state, whether read from JSON templates or set
 * directly in code. A registry filled by UiEventSystem lets TemplateReader turn text into a
 * prototype; World::Instantiate then makes the live objects that the assertions look up by path.
 * The image tests use a bare UiImage or one placed under a root canvas. The click test binds named
 * handlers to buttons and calls Click itself, so no engine frame or pointer input is involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"

using namespace platform;
using namespace ui_test;

namespace {

ComponentRegistry UiRegistry() {
  ComponentRegistry registry;
  UiEventSystem::RegisterComponents(registry);
  return registry;
}

// A menu-like form as a template author writes it.
constexpr const char* kMenuTemplate = R"({
  "name": "MainForm",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "overrideSorting": true, "sortingOrder": 5},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}
  ],
  "children": [
    {"name": "btnStart", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -600], "sizeDelta": [420, 160]},
      {"type": "Image", "sprite": "Assets/GameMain/UI/UISprites/Start.png", "spriteSize": [512, 192],
       "color": "#FFCC00"},
      {"type": "Button", "onClick": "OnBtnStartClick"}]},
    {"name": "Progress", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0]},
      {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 2.5,
       "raycastTarget": false}]},
    {"name": "txtLevelNum", "components": [
      {"type": "Text", "text": "Level 1", "fontSize": 72, "alignment": "MiddleCenter", "bold": true,
       "color": [1, 1, 1, 0.75]}]},
    {"name": "Scroll", "components": [
      {"type": "RectTransform"},
      {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "inertia": false}],
     "children": [{"name": "Viewport", "components": [{"type": "RectTransform"},
                                                      {"type": "RectMask2D", "softness": [0, 90]}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform"},
         {"type": "VerticalLayoutGroup", "padding": [0, 0, 100, 100], "spacing": 30,
          "childAlignment": "UpperCenter", "reverseArrangement": true, "horizontalOffsets": [0, 150]},
         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}]}
  ]
})";

}  // namespace

TEST(UiTemplates, AFormTemplateReadsEveryUiComponent) {
  const ComponentRegistry registry = UiRegistry();
  // The reader is a temporary that is gone after this statement; the registry and the prototype
  // live on to the end of the test.
  auto prototype = TemplateReader(registry).ReadTemplate(kMenuTemplate);
  World world;
  // The screen equals the 1080 × 1920 layout that the root canvas scales from, so the scale factor
  // is 1.
  GameObject& root = MakeRootCanvas(world, "Canvas", {1080, 1920});
  GameObject& form = world.Instantiate(*prototype, &root.GetTransform());

  // The root canvas above the form has order 0; with overrideSorting set, the form's own 5 is the
  // one in effect.
  EXPECT_EQ(form.GetComponent<Canvas>()->EffectiveSortingOrder(), 5);
  EXPECT_FALSE(form.GetComponent<CanvasGroup>()->BlocksRaycasts());
  EXPECT_FLOAT_EQ(form.GetComponent<CanvasGroup>()->Alpha(), 0.5f);

  GameObject& start = form.GetTransform().Find("btnStart")->GetGameObject();
  EXPECT_EQ(start.GetComponent<Button>()->FindHandlerName(), "OnBtnStartClick");
  auto& image = *start.GetComponent<UiImage>();
  EXPECT_EQ(image.GetSprite().textureName, "Assets/GameMain/UI/UISprites/Start.png");
  // Hex CC is 204, and 204 / 255 = 0.8. Six digits give no alpha, which then reads as 1.
  EXPECT_EQ(image.Color(), Vec4(1.0f, 0.8f, 0.0f, 1.0f));
  // The image's own alpha of 1 times the 0.5 of the form's CanvasGroup.
  EXPECT_NEAR(image.EffectiveAlpha(), 0.5f, 1e-6f);
  // The template's sizeDelta of 420 × 160 gives way to its spriteSize of 512 × 192.
  image.SetNativeSize();
  EXPECT_EQ(start.GetComponent<RectTransform>()->Rect().Size(), Vec2(512, 192));

  auto& fill = *form.GetTransform().Find("Progress")->GetGameObject().GetComponent<UiImage>();
  EXPECT_EQ(fill.Type(), ImageType::Filled);
  EXPECT_EQ(fill.GetFillMethod(), FillMethod::Vertical);
  // The template asks for 2.5. A fill amount out of range is brought back to 1, whereas a
  // CanvasGroup alpha out of range is refused in the next test.
  EXPECT_EQ(fill.FillAmount(), 1.0f);
  EXPECT_FALSE(fill.RaycastTarget());

  auto& text = *form.GetTransform().Find("txtLevelNum")->GetGameObject().GetComponent<UiText>();
  EXPECT_EQ(text.GetText(), "Level 1");
  EXPECT_EQ(text.FontSize(), 72);
  EXPECT_EQ(text.Alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(text.Bold());
  // The group's alpha applies to text as well: 0.75 × 0.5 = 0.375.
  EXPECT_NEAR(text.DrawColor().w, 0.375f, 1e-6f);

  auto& scroll = *form.GetTransform().Find("Scroll")->GetGameObject().GetComponent<ScrollRect>();
  // The template names the content by a path that starts at the ScrollRect's own object, and the
  // children on that path are listed after the component. A null here would be dereferenced below,
  // hence the ASSERT. Comparing addresses then shows that the link leads into this instance of the
  // form.
  ASSERT_NE(scroll.Content(), nullptr);
  EXPECT_EQ(&scroll.Content()->GetGameObject(),
            &form.GetTransform().Find("Scroll/Viewport/Content")->GetGameObject());
  EXPECT_EQ(&scroll.Viewport()->GetGameObject(),
            &form.GetTransform().Find("Scroll/Viewport")->GetGameObject());
  EXPECT_FALSE(scroll.Inertia());
  EXPECT_EQ(scroll.Viewport()->GetGameObject().GetComponent<RectMask2D>()->Softness(), Vec2(0, 90));
  auto& group = *scroll.Content()->GetGameObject().GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(group.Padding().top, 100.0f);
  EXPECT_EQ(group.HorizontalOffsets(), (std::vector<float>{0, 150}));
  EXPECT_EQ(scroll.Content()->GetGameObject().GetComponent<ContentSizeFitter>()->VerticalFit(),
            FitMode::PreferredSize);
}

TEST(UiTemplates, BadFieldsAreRefusedWithTheFieldNamed) {
  const ComponentRegistry registry = UiRegistry();
  const TemplateReader reader(registry);
  // Each row pairs a component having one bad field with the field name that the error must
  // mention. A fillOrigin of 2 is refused because a Vertical fill goes no higher than 1, although
  // Radial360 accepts up to 3.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "Image", "fillMethod": "Diagonal"})", "fillMethod"},
      {R"({"type": "Image", "fillMethod": "Vertical", "fillOrigin": 2})", "fillOrigin"},
      {R"({"type": "Text", "alignment": "Middle"})", "alignment"},
      {R"({"type": "Text", "fontSize": 0})", "fontSize"},
      {R"({"type": "Button", "onClick": 7})", "onClick"},
      {R"({"type": "CanvasGroup", "alpha": 1.5})", "alpha"},
      {R"({"type": "CanvasScaler", "referenceResolution": [0, 1920]})", "referenceResolution"},
      {R"({"type": "ScrollRect", "decelerationRate": 2})", "decelerationRate"},
      {R"({"type": "ContentSizeFitter", "verticalFit": "Fill"})", "verticalFit"},
      {R"({"type": "RectTransform", "pivot": [0.5]})", "pivot"},
      {R"({"type": "RectMask2D", "softness": [0, -4]})", "softness"},
  };
  for (const auto& [component, field] : cases) {
    // The component is wrapped in an object named "Broken", so the message can also be checked for
    // saying which object is at fault.
    const std::string node =
        std::string(R"({"name": "Broken", "components": [)") + component + "]}";
    try {
      reader.ReadTemplate(node);
      // Reached only when nothing was thrown. ADD_FAILURE doesn't end the test, so the remaining
      // rows still run.
      ADD_FAILURE() << component << " was accepted";
    } catch (const TemplateError& error) {
      EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("Broken"), std::string::npos) << error.what();
    }
  }
}

TEST(UiImage, FillAmountIsKeptBetweenZeroAndOne) {
  UiImage image;
  // NaN has to become 0. It compares false with both bounds, so a clamp made of comparisons alone
  // could let it through.
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f},   {0.0f, 0.0f}, {0.25f, 0.25f},
                                           {1.0f, 1.0f},    {1.7f, 1.0f}, {NAN, 0.0f},
                                           {INFINITY, 1.0f}};
  for (const auto& [given, kept] : cases) {
    image.SetFillAmount(given);
    EXPECT_EQ(image.FillAmount(), kept) << given;
  }
}

TEST(UiImage, TheFilledAreaGrowsFromTheChosenOrigin) {
  UiImage image;
  image.SetType(ImageType::Filled);
  image.SetFillAmount(0.3f);
  image.SetFillMethod(FillMethod::Vertical);
  // The area is x, y, width and height as fractions of the image; origin 0 fills upwards from y =
  // 0.
  ExpectRectNear(image.FilledArea(), {0, 0, 1, 0.3f}, 1e-6f);
  // From the opposite edge the same 0.3 starts at 1 - 0.3 = 0.7.
  image.SetFillOrigin(1);
  ExpectRectNear(image.FilledArea(), {0, 0.7f, 1, 0.3f}, 1e-6f);
  // The origin of 1 carries over to the new method, so the offset of 0.7 moves from y to x.
  image.SetFillMethod(FillMethod::Horizontal);
  ExpectRectNear(image.FilledArea(), {0.7f, 0, 0.3f, 1}, 1e-6f);
  image.SetFillMethod(FillMethod::Radial360);
  // Radial360 has origins 0 to 3, so 9 is lowered to 3. A radial fill reports the whole image as
  // its area, even at an amount of 0.3.
  image.SetFillOrigin(9);
  EXPECT_EQ(image.FillOrigin(), 3);
  ExpectRectNear(image.FilledArea(), {0, 0, 1, 1}, 1e-6f);
  image.SetType(ImageType::Simple);
  // Going back to a method with two origins lowers the kept 3 to 1. The type is now Simple, so the
  // amount of 0.3 no longer cuts the area.
  image.SetFillMethod(FillMethod::Vertical);
  EXPECT_EQ(image.FillOrigin(), 1);
  ExpectRectNear(image.FilledArea(), {0, 0, 1, 1}, 1e-6f);
}

TEST(UiImage, NativeSizeComesFromTheSpriteAndNeedsOne) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Canvas", {1080, 1920});
  // Anchors from corner to corner with a zero sizeDelta make the icon as large as the canvas.
  GameObject& icon = AddRect(root, "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  UiImage& image = AddImage(icon);
  image.SetNativeSize();  // no sprite: the stretched rectangle stays
  EXPECT_EQ(icon.GetComponent<RectTransform>()->Rect().Size(), Vec2(1080, 1920));
  image.SetSprite(Sprite::WholeTexture("Heart.png", {128, 96}));
  image.SetNativeSize();
  EXPECT_EQ(icon.GetComponent<RectTransform>()->Rect().Size(), Vec2(128, 96));
  // The anchors must be drawn together as well. Were they still stretched, a sizeDelta of 128
  // would add to the parent's width and give 1080 + 128 = 1208.
  EXPECT_EQ(icon.GetComponent<RectTransform>()->AnchorMax(), Vec2(0, 0));
}

TEST(ClickHandlerTable, BindsButtonsToTheHandlersTheyNameAndWarnsOfMissingOnes) {
  CapturingLogSink log;
  const ComponentRegistry registry = UiRegistry();
  // Four kinds of button: one handler, two handlers inside an inactive panel, a name that nobody
  // registers, and no name at all.
  auto prototype = TemplateReader(registry).ReadTemplate(R"({"name": "Form", "children": [
      {"name": "btnStart", "components": [{"type": "Button", "onClick": "OnBtnStartClick"}]},
      {"name": "Panel", "active": false, "children": [
        {"name": "btnBoth", "components": [{"type": "Button", "onClick": ["OnBtnSetupClick", "OnBtnStartClick"]}]}]},
      {"name": "btnTypo", "components": [{"type": "Button", "onClick": "OnBtnStrat"}]},
      {"name": "btnPlain", "components": [{"type": "Button"}]}]})");
  World world;
  GameObject& form = world.Instantiate(*prototype);

  std::vector<std::string> calls;
  ClickHandlerTable table;
  // The handlers hold calls by reference, so it has to outlive every click.
  table.Register("OnBtnStartClick", [&] { calls.push_back("start"); });
  table.Register("OnBtnSetupClick", [&] { calls.push_back("setup"); });
  // Counts buttons, not handlers: btnStart and btnBoth make 2, although three handlers are
  // attached. btnBoth counts while its panel is inactive, so the search must go into inactive
  // objects too.
  EXPECT_EQ(table.BindButtons(form), 2);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "'Form/btnTypo'"));
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "'OnBtnStrat'"));

  auto button = [&](const char* path) {
    return form.GetTransform().Find(path)->GetGameObject().GetComponent<Button>();
  };
  EXPECT_TRUE(button("btnStart")->Click());
  // The button was bound while its panel was off; switching the panel on needs no second binding.
  form.GetTransform().Find("Panel")->GetGameObject().SetActive(true);
  EXPECT_TRUE(button("Panel/btnBoth")->Click());
  EXPECT_FALSE(button("btnTypo")->Click());
  EXPECT_FALSE(button("btnPlain")->HasClickHandler());
  // The first "start" comes from btnStart; "setup" and "start" follow in the order of btnBoth's
  // onClick list. The refused click on btnTypo adds nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "setup", "start"}));

  // A copy of a bound form keeps the names but must bind its own handlers.
  auto copy = form.Clone();
  auto* copied = copy->GetTransform().Find("btnStart")->GetGameObject().GetComponent<Button>();
  EXPECT_EQ(copied->FindHandlerName(), "OnBtnStartClick");
  EXPECT_FALSE(copied->HasClickHandler());
}
