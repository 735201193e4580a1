// Every dialog card laid out by the real canvas code from its shipped template, on each
// phone shape: the card on screen, the ribbon title centred on its top edge and clear of
// the close button, the inner panel ("Body") and the button column ("Buttons") inside the
// card with even margins, and below them every element inside its parent, clear of its
// siblings, centred, its text no wider than its box and an icon close to the text beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FormsTestSupport.h"
#include "game/ui/HeartFormData.h"
#include "platform/canvas/Canvas.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/canvas/CanvasFonts.h"

using namespace forms_test;
using platform::CanvasRect;

namespace {

struct Screen {
  const char* name;
  int width;
  int height;
};

std::ostream& operator<<(std::ostream& out, const Screen& s) { return out << s.name; }

constexpr UIFormId kCards[] = {
    UIFormId::WinForm,      UIFormId::TimeOutForm,  UIFormId::NormalFailForm,
    UIFormId::DiffFailForm, UIFormId::HellFailForm, UIFormId::NormalQuitForm,
    UIFormId::DiffQuitForm, UIFormId::HellQuitForm, UIFormId::PauseForm,
    UIFormId::HeartForm,    UIFormId::SetupForm,
};

/// Slack for the rounding of canvas units to pixels, in pixels.
constexpr float kSlack = 1.0f;
/// The most room between an icon and the text beside it, in canvas units.
constexpr float kIconToText = 30.0f;

CanvasRect Bounds(platform::GameObject& object) {
  return platform::EnsureRectTransform(object).ScreenBounds();
}

std::string Describe(const CanvasRect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + ") " + std::to_string(static_cast<int>(r.width)) +
         " x " + std::to_string(static_cast<int>(r.height));
}

::testing::AssertionResult Inside(const CanvasRect& inner, const CanvasRect& outer) {
  if (inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
      inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Describe(inner) << " leaves " << Describe(outer);
}

bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  const CanvasRect common = platform::Intersect(a, b);
  return common.width > kSlack && common.height > kSlack;
}

/// The fonts the canvas draws with, for the width of a text as it is drawn.
class Fonts {
 public:
  Fonts() {
    const platform::CanvasFontFiles files;
    m_Bold = platform::FontAtlas::BakeFile(files.bold, 64.0f);
    m_Regular = platform::FontAtlas::BakeFile(files.regular, 64.0f);
  }
  bool Loaded() const { return m_Bold && m_Regular; }
  /// In canvas units.
  float Width(const platform::UiText& text) const {
    const auto& atlas = text.Bold() ? *m_Bold : *m_Regular;
    return atlas.MeasureWidth(text.GetText(), static_cast<float>(text.FontSize()));
  }

 private:
  std::unique_ptr<platform::FontAtlas> m_Bold, m_Regular;
};

/// Where the text's ink runs across its box, in pixels.
std::pair<float, float> InkSpan(const CanvasRect& box, const platform::UiText& text, float width) {
  switch (text.Alignment()) {
    case platform::TextAnchor::UpperLeft:
    case platform::TextAnchor::MiddleLeft:
    case platform::TextAnchor::LowerLeft:
      return {box.x, box.x + width};
    case platform::TextAnchor::UpperRight:
    case platform::TextAnchor::MiddleRight:
    case platform::TextAnchor::LowerRight:
      return {box.Max().x - width, box.Max().x};
    default:
      return {box.Center().x - width / 2, box.Center().x + width / 2};
  }
}

bool Shown(const platform::GameObject& object) { return object.ActiveInHierarchy(); }

class DialogLayout : public ::testing::TestWithParam<Screen> {
 protected:
  /// Each element below parent (the panel's own look, "Face", aside): inside it, clear of
  /// its siblings, centred across it when it is alone on its line; then its own children.
  void CheckElements(platform::GameObject& parent) {
    const CanvasRect outer = Bounds(parent);
    std::vector<platform::GameObject*> items;
    for (const auto& child : parent.Children())
      if (Shown(*child) && child->Name() != "Face") items.push_back(child.get());
    for (std::size_t i = 0; i < items.size(); ++i) {
      platform::GameObject& item = *items[i];
      SCOPED_TRACE(parent.Name() + "/" + item.Name());
      const CanvasRect box = Bounds(item);
      EXPECT_TRUE(Inside(box, outer));
      bool aloneOnItsLine = true;
      for (std::size_t j = 0; j < items.size(); ++j) {
        if (j == i) continue;
        const CanvasRect other = Bounds(*items[j]);
        if (j > i) {
          EXPECT_FALSE(Overlap(box, other)) << item.Name() << " overlaps " << items[j]->Name();
        }
        if (box.y < other.Max().y && other.y < box.Max().y) aloneOnItsLine = false;
      }
      if (aloneOnItsLine) {
        EXPECT_NEAR(box.Center().x, outer.Center().x, kSlack);
      }
      if (const auto* text = item.GetComponent<platform::UiText>()) {
        EXPECT_LE(m_Fonts.Width(*text) * m_Scale, box.width + kSlack)
            << "'" << text->GetText() << "' is wider than its box";
      }
      CheckElements(item);
    }
    CheckIconsByTheirTexts(items);
  }

  /// An icon (an image without text) on one line with a text keeps close to its ink.
  void CheckIconsByTheirTexts(const std::vector<platform::GameObject*>& items) {
    for (platform::GameObject* icon : items) {
      if (!icon->GetComponent<platform::UiImage>() || icon->GetComponent<platform::UiText>())
        continue;
      // A switch (the settings rows' Btn… pictures) is the row's control at its far end,
      // not an icon of the caption.
      if (icon->Name().starts_with("Btn")) continue;
      const CanvasRect iconBox = Bounds(*icon);
      for (platform::GameObject* other : items) {
        const auto* text = other->GetComponent<platform::UiText>();
        if (!text || text->GetText().empty()) continue;
        const CanvasRect textBox = Bounds(*other);
        if (std::abs(textBox.Center().y - iconBox.Center().y) > 20.0f * m_Scale) continue;
        const auto [left, right] = InkSpan(textBox, *text, m_Fonts.Width(*text) * m_Scale);
        const float gap = iconBox.x >= right
                              ? iconBox.x - right
                              : (left >= iconBox.Max().x ? left - iconBox.Max().x : 0.0f);
        EXPECT_LE(gap / m_Scale, kIconToText) << icon->Name() << " stands " << gap / m_Scale
                                              << " units from '" << text->GetText() << "'";
      }
    }
  }

  Fonts m_Fonts;
  float m_Scale = 1.0f;
};

/// Opens a dialog as its opener would (a level is in play) and waits for its pop-in.
game::UGuiForm* Open(FormsGame& game, UIFormId id) {
  platform::UserData data = Level().Self();
  if (id == UIFormId::HeartForm)
    data = std::make_shared<game::HeartFormData>("No Hearts Left!", nullptr);
  game::UIExtension::OpenUIForm(game::GameEntry::UI(), id, data);
  return game.WaitForForm(id) ? game.Form(id) : nullptr;
}

}  // namespace

TEST_P(DialogLayout, EveryElementOfEveryDialogSitsInsideItsPanelWithEvenMargins) {
  const Screen& screen = GetParam();
  ASSERT_TRUE(m_Fonts.Loaded()) << "the canvas's fonts are missing";
  Start start;
  start.screenWidth = screen.width;
  start.screenHeight = screen.height;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  const CanvasRect whole{0.0f, 0.0f, static_cast<float>(screen.width),
                         static_cast<float>(screen.height)};

  for (UIFormId id : kCards) {
    SCOPED_TRACE(std::string(game::ToName(id)) + " on " + screen.name);
    game::UGuiForm* form = Open(game, id);
    ASSERT_NE(form, nullptr);
    game.CentreOf(form->CachedObject());  // lays the canvases out
    m_Scale = form->CachedCanvas()->ScaleFactor();
    platform::GameObject* card = game.Find(id, "Panel");
    platform::GameObject* ribbon = game.Find(id, "Ribbon");
    platform::GameObject* body = game.Find(id, "Body");
    platform::GameObject* buttons = game.Find(id, "Buttons");
    ASSERT_TRUE(card && ribbon && body && buttons)
        << "a dialog card has Panel, Ribbon, Body, Buttons";
    platform::GameObject* close = game.Find(id, "btnClose");
    // Small lines under the buttons (the settings dialog's version and credits), if any.
    platform::GameObject* footer = game.Find(id, "Footer");

    // The frame: the card, its title and its close button, on screen and apart.
    const CanvasRect cardBox = Bounds(*card), ribbonBox = Bounds(*ribbon);
    EXPECT_TRUE(Inside(cardBox, whole));
    EXPECT_TRUE(Inside(ribbonBox, whole));
    EXPECT_NEAR(ribbonBox.Center().x, cardBox.Center().x, kSlack);
    EXPECT_GT(ribbonBox.Max().y, cardBox.Max().y) << "the ribbon sits on the card's top edge";
    EXPECT_LT(ribbonBox.y, cardBox.Max().y);
    for (const auto* title : ribbon->GetComponentsInChildren<platform::UiText>()) {
      const CanvasRect titleBox = Bounds(title->GetGameObject());
      EXPECT_TRUE(Inside(titleBox, ribbonBox));
      EXPECT_LE(m_Fonts.Width(*title) * m_Scale, titleBox.width + kSlack)
          << "the title '" << title->GetText() << "' is wider than its box";
    }
    for (platform::GameObject* part : {body, buttons}) {
      EXPECT_FALSE(Overlap(ribbonBox, Bounds(*part))) << "the ribbon covers " << part->Name();
      if (close) {
        EXPECT_FALSE(Overlap(Bounds(*close), Bounds(*part))) << "btnClose covers " << part->Name();
      }
    }
    if (close) {
      EXPECT_TRUE(Inside(Bounds(*close), whole));
      EXPECT_FALSE(Overlap(Bounds(*close), ribbonBox)) << "btnClose covers the ribbon";
    }

    // The inner panel and the buttons: inside the card, with one margin all round.
    const CanvasRect bodyBox = Bounds(*body), buttonsBox = Bounds(*buttons);
    EXPECT_TRUE(Inside(bodyBox, cardBox));
    EXPECT_TRUE(Inside(buttonsBox, cardBox));
    const float margin = bodyBox.x - cardBox.x;
    EXPECT_GT(margin, 10.0f * m_Scale);
    EXPECT_NEAR(cardBox.Max().x - bodyBox.Max().x, margin, kSlack) << "side margins differ";
    EXPECT_NEAR(bodyBox.y - buttonsBox.Max().y, margin, kSlack) << "gap under the inner panel";
    EXPECT_NEAR(buttonsBox.Center().x, cardBox.Center().x, kSlack);
    if (footer) {
      const CanvasRect footerBox = Bounds(*footer);
      EXPECT_TRUE(Inside(footerBox, cardBox));
      EXPECT_NEAR(buttonsBox.y - footerBox.Max().y, margin, kSlack) << "gap over the footer";
      EXPECT_NEAR(footerBox.y - cardBox.y, margin, kSlack) << "margin under the footer";
      CheckElements(*footer);
    } else {
      EXPECT_NEAR(buttonsBox.y - cardBox.y, margin, kSlack) << "margin under the last button";
    }

    CheckElements(*body);
    CheckElements(*buttons);
    game::GameEntry::UI().CloseUIForm(form->GetUIForm());
    game.Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogLayout,
                         ::testing::Values(Screen{"Phone9by16", 1080, 1920},
                                           Screen{"Phone9by19_5", 1080, 2340},
                                           Screen{"Phone9by21", 1080, 2520},
                                           Screen{"Narrow720by1560", 720, 1560}),
                         [](const auto& p) { return std::string(p.param.name); });
