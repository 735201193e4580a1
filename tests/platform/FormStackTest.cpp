/*
 * Checks how forms stacked in a group affect each other: which are paused or covered, what depth
 * each has, and who gets updates. The newest or last refocused form is on top, and a change to the
 * stack is passed on to the forms as hook events, whose exact order the tests compare. Events are
 * cleared between steps so that each list shows only the latest change.
 */
#include "FormTestSupport.h"

using namespace form_test;
using testing::ElementsAre;

using FormStackTest = FormFixture;

TEST_F(FormStackTest, APauseFlagFormAbovePausesAndCoversTheFormBelowUntilItCloses) {
  const int below = Opened();
  // A Depth event gives the serial id, the depth of the group and the depth within the group,
  // where the bottom form has 0.
  EXPECT_THAT(Events(), ElementsAre("Init 1 -", "Open 1 -", "Depth 1 0 0", "Resume 1", "Reveal 1",
                                    "Update 1"));
  Events().clear();

  const int pausing = Opened(kDialog, "Default", true);
  // The new form is fully shown before the one below is covered and paused. The paused form then
  // gets no Update in the same frame.
  EXPECT_THAT(Events(), ElementsAre("Init 2 -", "Open 2 -", "Depth 2 0 1", "Resume 2", "Reveal 2",
                                    "Cover 1", "Pause 1", "Update 2"));
  UIForm& lower = *m_Forms->GetUIForm(below);
  EXPECT_TRUE(lower.Paused());
  EXPECT_TRUE(lower.Covered());
  EXPECT_FALSE(lower.Handle().ActiveSelf());  // the base pause hides it
  Events().clear();

  m_Forms->CloseUIForm(pausing);
  // Closing mirrors opening: the top form is covered and paused before its Close, and only then
  // does the lower one resume. No Depth event follows, as form 1 stays at 0.
  EXPECT_THAT(Events(), ElementsAre("Cover 2", "Pause 2", "Close 2 -", "Resume 1", "Reveal 1"));
  EXPECT_FALSE(lower.Paused());
  EXPECT_TRUE(lower.Handle().ActiveSelf());
}

TEST_F(FormStackTest, AFormWithoutThePauseFlagOnlyCoversTheFormBelow) {
  const int below = Opened();
  Opened(kDialog);
  UIForm& lower = *m_Forms->GetUIForm(below);
  EXPECT_TRUE(lower.Covered());
  EXPECT_FALSE(lower.Paused());
  EXPECT_THAT(Only("Cover"), ElementsAre("Cover 1"));
  EXPECT_TRUE(Only("Pause").empty());
  // Forms in another group are not touched.
  Opened(kDialog, "Top", true);
  EXPECT_FALSE(lower.Paused());
}

TEST_F(FormStackTest, DepthsAreReassignedTopDownAndReportedWhenTheyChange) {
  m_Forms->GetUIGroup("Default")->SetDepth(3);
  m_Forms->OpenUIForm(kMain, "Default");
  const int middle = m_Forms->OpenUIForm(kMain, "Default");
  m_Forms->OpenUIForm(kMain, "Default");
  const int first = 1;
  Frame();
  EXPECT_THAT(Only("Depth"), ElementsAre("Depth 1 3 0", "Depth 2 3 1", "Depth 3 3 2"));
  EXPECT_EQ(m_Forms->GetUIForm(middle)->DepthInUIGroup(), 1);

  Events().clear();
  m_Forms->RefocusUIForm(*m_Forms->GetUIForm(first), Box(6));
  // Refocusing moves form 1 to the top and the others sink by one. Events go from the top down, so
  // form 1 comes first with depth 2.
  EXPECT_THAT(Only("Depth"), ElementsAre("Depth 1 3 2", "Depth 3 3 1", "Depth 2 3 0"));
  EXPECT_THAT(Only("Refocus"), ElementsAre("Refocus 1 6"));
  EXPECT_EQ(m_Forms->GetUIGroup("Default")->CurrentUIForm()->SerialId(), first);

  Events().clear();
  m_Forms->CloseUIForm(3);  // the middle one now: only the form above it moves down
  // Form 2 is at the bottom and keeps depth 0, so it gets no event.
  EXPECT_THAT(Only("Depth"), ElementsAre("Depth 1 3 1"));
  Events().clear();
  m_Forms->GetUIGroup("Default")->SetDepth(5);
  // A new group depth changes the report for every form in the group, even though their places in
  // the stack are the same.
  EXPECT_THAT(Only("Depth"), ElementsAre("Depth 1 5 1", "Depth 2 5 0"));
  EXPECT_EQ(m_Forms->GetUIGroup("Default")->Helper().Depth(), 5);
}

TEST_F(FormStackTest, UpdateRunsGroupsByDepthAndStopsAtTheFirstPausedForm) {
  ASSERT_TRUE(m_Forms->AddUIGroup("Back", -5));
  m_Forms->OpenUIForm(kMain, "Default");        // 1: paused by 2
  m_Forms->OpenUIForm(kMain, "Default", true);  // 2
  m_Forms->OpenUIForm(kMain, "Default");        // 3
  m_Forms->OpenUIForm(kMain, "Back");           // 4
  m_Forms->OpenUIForm(kMain, "Top");            // 5
  Frame();
  Events().clear();
  m_Forms->Update(0.02f, 0.02f);
  // Groups run from the lowest depth up, but forms inside a group from the top down. In "Default"
  // the walk runs 3, 2 and ends at the paused form 1; form 5 still updates, so the stop applies to
  // that group alone.
  EXPECT_THAT(Events(), ElementsAre("Update 4", "Update 3", "Update 2", "Update 5"));
}

TEST_F(FormStackTest, FormsMayCloseAndOpenFormsFromTheirHooks) {
  m_Forms->SetInstanceCapacity(0);  // closed instances are destroyed
  const int a = Opened();
  const int b = Opened();
  // The hook changes the stack while the manager is walking it: it closes the running form and the
  // next one due, then asks for a new one. With a capacity of 0, no closed instance is kept for
  // reuse, so the walk must not depend on either form still being there.
  Logic(b)->onUpdate = [this, a](RecordingForm& self) {
    m_Forms->CloseUIForm(self.GetUIForm());
    m_Forms->CloseUIForm(a);
    m_Forms->OpenUIForm(kDialog, "Default");
  };
  Events().clear();
  m_Forms->Update(0.02f, 0.02f);
  EXPECT_THAT(Only("Update"), ElementsAre("Update 2"));  // a was closed before its turn
  EXPECT_TRUE(m_Forms->GetAllLoadedUIForms().empty());
  // An open requested inside a hook is only queued, so the new form can not join the update that
  // is under way.
  EXPECT_TRUE(m_Forms->IsLoadingUIForm(kDialog));
  Frame();
  EXPECT_TRUE(m_Forms->HasUIForm(kDialog));
  EXPECT_EQ(m_Forms->GetUIGroup("Default")->UIFormCount(), 1);
}
