/*
 * Tests how shown entities are hung under one another and released again. The entity manager
 * changes the transform hierarchy and tells both sides through their hooks, and the recorded
 * events show the order of those calls. World positions are compared before and after, because
 * neither attaching nor detaching may move a child. The shared fixture shows one panel and two
 * seats, addressed by the ids -1, -2 and -3.
 */
#include "EntityTestSupport.h"

using namespace entity_test;
using testing::ElementsAre;

namespace {

/// A panel turned a quarter about Y at (10, 0, 0), and two seats standing elsewhere.
class EntityAttachTest : public EntityFixture {
 protected:
  // The panel is moved and turned so that local and world coordinates differ; a child that kept
  // its local position instead of its world position would be noticed. The events are cleared
  // last, so that showing the three entities leaves nothing in the lists the tests compare.
  EntityAttachTest() : m_Panel(Shown(-1, kPanel, "Panel")), m_SeatA(Shown(-2)), m_SeatB(Shown(-3)) {
    m_Panel.CachedTransform().SetLocalPosition({10, 0, 0});
    m_Panel.CachedTransform().SetLocalEulerAngles({0, 90, 0});
    m_SeatA.CachedTransform().SetLocalPosition({3, 0, 5});
    m_SeatB.CachedTransform().SetLocalPosition({-2, 1, 0});
    Events().clear();
  }
  // Detached seats are expected to return to this object.
  GameObject& SeatRoot() { return *m_Entities->GetEntityGroup("Seat")->Root(); }

  RecordingLogic& m_Panel;
  RecordingLogic& m_SeatA;
  RecordingLogic& m_SeatB;
};

}  // namespace

TEST_F(EntityAttachTest, AttachUnderAChildPathKeepsTheWorldPosition) {
  Transform* slot = m_Panel.CachedTransform().Find("Slots/Slot1");
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(m_Entities->AttachEntity(-2, -1, "Slots/Slot1", Box(5)));
  EXPECT_EQ(m_SeatA.CachedTransform().Parent(), slot);
  ExpectNear(m_SeatA.CachedTransform().Position(), {3, 0, 5});
  // The parent is told before the child, and both get the same user data.
  EXPECT_THAT(Events(), ElementsAre("Attached -1 <- -2 5", "AttachTo -2 -> -1 5"));
  EXPECT_EQ(m_Panel.lastParentTransform, slot);
  EXPECT_EQ(m_SeatA.lastParentTransform, slot);
  EXPECT_EQ(m_Entities->GetParentEntity(-2), &m_Panel);
  EXPECT_THAT(m_Entities->GetChildEntities(-1), ElementsAre(&m_SeatA));

  // The child now moves with the panel.
  m_Panel.CachedTransform().SetPosition({10, 0, 1});
  ExpectNear(m_SeatA.CachedTransform().Position(), {3, 0, 6});
}

TEST_F(EntityAttachTest, AMissingChildPathAttachesToTheParentItselfWithAWarning) {
  // A wrong path is not a failure: the call still returns true, and only the log tells that the
  // slot was not found.
  ASSERT_TRUE(m_Entities->AttachEntity(-2, -1, "Slots/Nowhere"));
  EXPECT_EQ(m_SeatA.CachedTransform().Parent(), &m_Panel.CachedTransform());
  ExpectNear(m_SeatA.CachedTransform().Position(), {3, 0, 5});
  EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Warning, "no child transform 'Slots/Nowhere'"));
}

TEST_F(EntityAttachTest, ReattachingMovesTheChildFromItsOldParent) {
  ASSERT_TRUE(m_Entities->AttachEntity(-3, -1));
  // No explicit detach is needed. Both hooks for the old parent run before those for the new one,
  // so a child is never reported under two parents.
  ASSERT_TRUE(m_Entities->AttachEntity(-3, -2));
  EXPECT_THAT(Events(),
              ElementsAre("Attached -1 <- -3 -", "AttachTo -3 -> -1 -", "Detached -1 <- -3 -",
                          "DetachFrom -3 -> -1 -", "Attached -2 <- -3 -", "AttachTo -3 -> -2 -"));
  EXPECT_TRUE(m_Entities->GetChildEntities(-1).empty());
  EXPECT_EQ(m_Entities->GetParentEntity(-3), &m_SeatA);
}

TEST_F(EntityAttachTest, RefusedAttachmentsLogAnErrorAndChangeNothing) {
  ASSERT_TRUE(m_Entities->AttachEntity(-2, -1));
  struct Case {
    int child;
    int parent;
    const char* fragment;
  };
  // The first two cases name an entity that is not shown, once as child and once as parent. The
  // last two would close a loop: -2 already hangs under -1, and -3 would hang under itself.
  for (const Case& refused :
       {Case{-9, -1, "entity -9 is not shown"}, Case{-3, -9, "entity -9 is not shown"},
        Case{-1, -2, "its own ancestor"}, Case{-3, -3, "its own ancestor"}}) {
    EXPECT_FALSE(m_Entities->AttachEntity(refused.child, refused.parent)) << refused.fragment;
    EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Error, refused.fragment)) << refused.fragment;
  }
  EXPECT_EQ(m_Entities->GetParentEntity(-1), nullptr);
  EXPECT_EQ(m_Entities->GetParentEntity(-3), nullptr);
  EXPECT_EQ(m_Entities->GetParentEntity(-2), &m_Panel);
}

TEST_F(EntityAttachTest, DetachingAllChildrenPutsThemBackUnderTheirGroupRoot) {
  ASSERT_TRUE(m_Entities->AttachEntity(-2, -1, "Slots/Slot1"));
  ASSERT_TRUE(m_Entities->AttachEntity(-3, -1, "Slots"));
  m_Panel.CachedTransform().SetPosition({0, 0, 0});  // moves both children along
  // The panel went from x = 10 to x = 0, so the seats now stand at (-7, 0, 5) and (-12, 1, 0).
  // These are the places they must keep, not the ones they had before attaching.
  const Vec3 a = m_SeatA.CachedTransform().Position();
  const Vec3 b = m_SeatB.CachedTransform().Position();
  Events().clear();

  m_Entities->DetachChildEntities(-1, Box(4));
  // Children are released in reverse order, the last attached first, and each gets the user data
  // of the one call.
  EXPECT_THAT(Events(), ElementsAre("Detached -1 <- -3 4", "DetachFrom -3 -> -1 4",
                                    "Detached -1 <- -2 4", "DetachFrom -2 -> -1 4"));
  EXPECT_EQ(m_SeatA.CachedObject().Parent(), &SeatRoot());
  EXPECT_EQ(m_SeatB.CachedObject().Parent(), &SeatRoot());
  ExpectNear(m_SeatA.CachedTransform().Position(), a);
  ExpectNear(m_SeatB.CachedTransform().Position(), b);
  EXPECT_TRUE(m_Entities->GetChildEntities(-1).empty());
  EXPECT_EQ(m_Entities->GetParentEntity(-2), nullptr);

  Events().clear();
  m_Entities->DetachEntity(-2);  // not attached: nothing happens
  EXPECT_TRUE(Events().empty());
}

TEST_F(EntityAttachTest, HidingAParentDetachesItsChildrenFirst) {
  ASSERT_TRUE(m_Entities->AttachEntity(-2, -1, "Slots/Slot1"));
  // The panel is now a child and a parent at once, so hiding it has to undo both links.
  ASSERT_TRUE(m_Entities->AttachEntity(-1, -3));  // the panel itself hangs under seat B
  Events().clear();
  m_Entities->HideEntity(-1, Box(3));
  // The seat is released first, then the panel leaves its own parent, and only then does its hide
  // hook run. The hook therefore sees an entity with no links left.
  EXPECT_THAT(Events(), ElementsAre("Detached -1 <- -2 3", "DetachFrom -2 -> -1 3",
                                    "Detached -3 <- -1 3", "DetachFrom -1 -> -3 3", "Hide -1 3"));
  // Hiding does not spread to children: the seat stays shown and active, back under its group root
  // and in its old place.
  EXPECT_TRUE(m_Entities->HasEntity(-2));
  EXPECT_TRUE(m_SeatA.CachedObject().ActiveInHierarchy());
  EXPECT_EQ(m_SeatA.CachedObject().Parent(), &SeatRoot());
  ExpectNear(m_SeatA.CachedTransform().Position(), {3, 0, 5});
  // The pooled panel waits, inactive, under its own group root.
  EXPECT_EQ(m_Panel.CachedObject().Parent(), m_Entities->GetEntityGroup("Panel")->Root());
  EXPECT_FALSE(m_Panel.CachedObject().ActiveSelf());
  EXPECT_TRUE(m_Entities->GetChildEntities(-3).empty());
}
