/*
 * Checks the life of a form in the form manager, from the request to open it, through loading, to
 * closing, reuse and shutdown. An open returns a serial id at once, while the form itself appears
 * only after a later frame has let its template load, so the tests step frames between a request
 * and its result. The forms record their hooks as text events holding the hook, the serial id and
 * the user data, with a dash for none, and the tests compare those lists to check order as well as
 * outcome.
 */
#include "FormTestSupport.h"

using namespace form_test;
using testing::ElementsAre;

using FormManagerTest = FormFixture;

TEST_F(FormManagerTest, AnOpenCompletesAFrameLaterWithASerialId) {
  // The id is handed out before the form exists, so a caller can ask about the load or cancel it.
  // Ids count up from 1 across all groups.
  EXPECT_EQ(m_Forms->OpenUIForm(kMain, "Default", false, Box(4)), 1);
  EXPECT_EQ(m_Forms->OpenUIForm(kDialog, "Top"), 2);
  EXPECT_TRUE(m_Forms->IsLoadingUIForm(1));
  EXPECT_FALSE(m_Forms->HasUIForm(1));
  m_Forms->Update(0.02f, 0.02f);  // the loader has not moved on: nothing is due
  EXPECT_TRUE(Events().empty());

  Frame();
  EXPECT_FALSE(m_Forms->IsLoadingUIForm(1));
  ASSERT_NE(Logic(1), nullptr);
  ASSERT_NE(Logic(2), nullptr);
  EXPECT_THAT(Only("Open"), ElementsAre("Open 1 4", "Open 2 -"));
  UIForm& form = *m_Forms->GetUIForm(1);
  EXPECT_EQ(form.UIFormAssetName(), kMain);
  EXPECT_EQ(&form.GetUIGroup(), m_Forms->GetUIGroup("Default"));
  // The instance hangs under its group's own object, which is how the scene hierarchy mirrors the
  // groups.
  EXPECT_EQ(form.Handle().Parent(), m_World.Find("UI Form Instances/UI Group - Default"));
  EXPECT_TRUE(form.Handle().ActiveSelf());
  EXPECT_TRUE(form.Logic().Available());

  // A later open of a cached template waits for a later frame too.
  const int third = m_Forms->OpenUIForm(kMain, "Default");
  EXPECT_EQ(third, 3);
  m_Forms->Update(0.02f, 0.02f);
  EXPECT_FALSE(m_Forms->HasUIForm(third));
  Frame();
  EXPECT_TRUE(m_Forms->HasUIForm(third));
}

TEST_F(FormManagerTest, AClosedInstanceIsReusedWithoutASecondOnInit) {
  const int first = Opened(kMain, "Default", false, Box(1));
  UIFormLogic* logic = Logic(first);
  GameObject& object = logic->CachedObject();
  EXPECT_EQ(object.Layer(), 7);
  // Closing hides the object and sets its layer back to 0 but does not destroy it, so the
  // references to the logic and the object stay usable for the checks below.
  m_Forms->CloseUIForm(first, Box(2));
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(object.Layer(), 0);
  EXPECT_FALSE(m_Forms->HasUIForm(first));

  const int second = Opened(kMain, "Top", false, Box(3));
  EXPECT_EQ(second, 2);
  // The same logic object comes back under a new serial id and in another group, so a pointer kept
  // from the first opening would now refer to a different opening. The serial id is what tells
  // them apart.
  EXPECT_EQ(Logic(second), logic);
  EXPECT_EQ(Logic(first), nullptr);  // the old serial id finds nothing
  EXPECT_EQ(object.Parent(), m_Forms->GetUIGroup("Top")->Root());
  EXPECT_TRUE(object.ActiveSelf());
  // Init runs once per instance and Open once per opening, so one-time setup belongs in the first
  // and per-opening state in the second.
  EXPECT_THAT(Only("Init"), ElementsAre("Init 1 1"));
  EXPECT_THAT(Only("Open"), ElementsAre("Open 1 1", "Open 2 3"));
  EXPECT_THAT(Only("Close"), ElementsAre("Close 1 2"));
}

TEST_F(FormManagerTest, CloseAllOpenAndAllLoading) {
  const int a = Opened();
  const int b = Opened(kDialog, "Top");
  const int loading = m_Forms->OpenUIForm(kMain, "Default");
  const int cancelled = m_Forms->OpenUIForm(kDialog, "Default");
  m_Forms->CloseUIForm(cancelled);  // closing one still loading cancels it
  EXPECT_FALSE(m_Forms->IsLoadingUIForm(cancelled));

  // Open forms and pending loads are closed by separate calls; this one leaves the pending load
  // running.
  m_Forms->CloseAllLoadedUIForms();
  EXPECT_FALSE(m_Forms->HasUIForm(a));
  EXPECT_FALSE(m_Forms->HasUIForm(b));
  EXPECT_TRUE(m_Forms->GetAllLoadedUIForms().empty());
  EXPECT_TRUE(m_Forms->IsLoadingUIForm(loading));
  m_Forms->CloseAllLoadingUIForms();
  EXPECT_FALSE(m_Forms->IsLoadingUIForm(loading));
  // Two frames give the cancelled loads the chance to finish, which proves that they do not bring
  // up a form late. They record no Close event either, since they were never opened.
  Frame();
  Frame();
  EXPECT_TRUE(m_Forms->GetAllLoadedUIForms().empty());
  EXPECT_THAT(Only("Close"), ElementsAre("Close 1 -", "Close 2 -"));

  // Closing an id that is no longer open is harmless but logs a warning.
  m_Forms->CloseUIForm(a);
  EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Warning, "can not close form 1"));
}

TEST_F(FormManagerTest, QueriesByAssetPathSearchEveryGroup) {
  const int lower = Opened(kMain, "Default");
  const int upper = Opened(kMain, "Default");
  const int other = Opened(kMain, "Top");
  Opened(kDialog, "Top");
  m_Forms->OpenUIForm(kDialog, "Default");

  EXPECT_TRUE(m_Forms->HasUIForm(kMain));
  EXPECT_EQ(m_Forms->GetUIForm(kMain)->SerialId(), upper);  // the topmost of the first group
  std::vector<int> serials;
  for (UIForm* form : m_Forms->GetUIForms(kMain)) serials.push_back(form->SerialId());
  // Groups are searched in turn and each from its top form down: the later form 2 comes before
  // form 1 in "Default", then form 3 from "Top".
  EXPECT_THAT(serials, ElementsAre(upper, lower, other));
  EXPECT_TRUE(m_Forms->IsLoadingUIForm(kDialog));
  // The path query for loading looks at pending opens only, so forms of this asset that are
  // already open do not count.
  EXPECT_FALSE(m_Forms->IsLoadingUIForm(kMain));
  EXPECT_TRUE(m_Forms->GetUIGroup("Top")->HasUIForm(kDialog));
  EXPECT_FALSE(m_Forms->GetUIGroup("Default")->HasUIForm(kDialog));
  // Three main forms and one dialog are open; the dialog still loading is left out.
  EXPECT_EQ(m_Forms->GetAllLoadedUIForms().size(), 4u);
  EXPECT_FALSE(m_Forms->HasUIForm("UI/Unknown.template.json"));
  EXPECT_EQ(m_Forms->GetUIForm("UI/Unknown.template.json"), nullptr);
}

TEST_F(FormManagerTest, AFormThatCanNotBeMadeFailsItsOpenWithAnError) {
  // Each template breaks one step of making a form: an unregistered class, no logic component, and
  // a component without a class name. The missing template in the table below is never written.
  Write("UI/NoClass.template.json",
        R"({"name": "F", "components": [{"type": "UIFormLogic", "class": "Nope"}]})");
  Write("UI/NoComponent.template.json", R"({"name": "F"})");
  Write("UI/EmptyClass.template.json", R"({"name": "F", "components": [{"type": "UIFormLogic"}]})");
  struct Case {
    const char* asset;
    const char* fragment;
  };
  const Case cases[] = {
      {"UI/NoClass.template.json", "names the logic class 'Nope', which is not registered"},
      {"UI/NoComponent.template.json", "has no UIFormLogic component"},
      {"UI/EmptyClass.template.json", "'class' must name the form's logic class"},
      {"UI/Missing.template.json", "the template 'UI/Missing.template.json' did not load"},
  };
  std::vector<int> serials;
  for (const Case& failing : cases)
    serials.push_back(m_Forms->OpenUIForm(failing.asset, "Default"));
  // A good open is queued behind the failing ones to show that their errors do not stop the rest
  // of the queue.
  const int fine = m_Forms->OpenUIForm(kMain, "Default");
  Frame();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // These failures show up only while the form is being made, so the open has already returned a
    // valid id. The caller can not learn of them from the return value.
    EXPECT_GT(serials[i], 0);
    EXPECT_FALSE(m_Forms->HasUIForm(serials[i])) << cases[i].asset;
    EXPECT_FALSE(m_Forms->IsLoadingUIForm(serials[i])) << cases[i].asset;
    EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Error, cases[i].fragment)) << cases[i].fragment;
  }
  EXPECT_TRUE(m_Forms->HasUIForm(fine));
  // Only the good form is under the group, so a failed one leaves no half-built object behind.
  EXPECT_EQ(m_Forms->GetUIGroup("Default")->Root()->GetTransform().ChildCount(), 1);

  // An unknown group is caught at once, so here the open itself returns 0, which is never a valid
  // id.
  EXPECT_EQ(m_Forms->OpenUIForm(kMain, "Nowhere"), 0);
  EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Error, "there is no form group 'Nowhere'"));
}

TEST_F(FormManagerTest, ShutdownClosesEveryFormWithTheShutdownFlag) {
  Opened();
  m_Forms->Shutdown();
  EXPECT_THAT(Only("Close"), ElementsAre("Close 1 - shutdown"));
  // After shutdown an open is refused with 0 and starts no load.
  EXPECT_EQ(m_Forms->OpenUIForm(kMain, "Default"), 0);
}
