/*
 * Tests the life of an entity in the manager: requested, loading, shown, updated, hidden, then
 * pooled or destroyed. A show only queues a request, and the template arrives through the loader
 * on a later frame, so the tests step frames between asking and checking. Logic objects record
 * their hook calls as text, which makes order and user data easy to compare. Hidden instances go
 * back to their group's pool, so an object may live on under another id.
 */
#include "EntityTestSupport.h"

using namespace entity_test;
using testing::ElementsAre;

using EntityManagerTest = EntityFixture;

TEST_F(EntityManagerTest, ShowsCompleteOnALaterFrameInRequestOrder) {
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-1, kPanel, "Panel", Box(1)));
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-2, kSeat, "Seat", Box(2)));
  EXPECT_TRUE(m_Entities->IsLoadingEntity(-1));
  EXPECT_FALSE(m_Entities->HasEntity(-1));
  // Updates the manager alone, without the loader, so a request must not complete inside the call
  // or on this update.
  m_Entities->Update(0.02f, 0.02f);  // the loader has not moved on: nothing is due
  EXPECT_TRUE(Events().empty());

  // A whole frame moves the loader on as well, and both shows complete in the order they were
  // requested.
  Frame();
  EXPECT_THAT(Only("Show"), ElementsAre("Show -1 1", "Show -2 2"));
  EXPECT_TRUE(m_Entities->HasEntity(-2));
  EXPECT_FALSE(m_Entities->IsLoadingEntity(-2));

  // A show of a cached template waits for a later frame too, and behind an earlier show
  // whose template is still loading (here its load was dropped and is asked for again).
  Events().clear();
  Write("Entities/Late.template.json", R"({"name": "Late"})");
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-3, "Entities/Late.template.json", "Seat"));
  // The seat template is already loaded, but this show has to queue behind -3 to keep the request
  // order.
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-4, kSeat, "Seat"));
  m_Entities->Update(0.02f, 0.02f);
  EXPECT_TRUE(Only("Show").empty());
  // Drops the pending load. The next frame asks for the template again and logs a warning, so the
  // shows complete one frame later than usual.
  m_Loader.CancelAll();
  Frame();
  EXPECT_TRUE(Only("Show").empty());
  EXPECT_TRUE(m_Entities->IsLoadingEntity(-4));
  Frame();
  EXPECT_THAT(Only("Show"), ElementsAre("Show -3 -", "Show -4 -"));
  EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Warning, "Entities/Late.template.json"));
}

TEST_F(EntityManagerTest, GroupRootsSitAtTheOriginAndHoldTheInstances) {
  GameObject* root = m_World.Find("Entity Group - Seat");
  ASSERT_NE(root, nullptr);
  // With the root at the origin and at scale 1, an instance's local position under it equals its
  // world position.
  EXPECT_EQ(root->GetTransform().Position(), Vec3(0.0f));
  EXPECT_EQ(root->GetTransform().LocalScale(), Vec3(1.0f));
  RecordingLogic& seat = Shown(-1);
  EXPECT_EQ(seat.CachedObject().Parent(), root);
  EXPECT_EQ(seat.GetEntity().EntityAssetName(), kSeat);
  EXPECT_EQ(&seat.GetEntity().GetEntityGroup(), m_Entities->GetEntityGroup("Seat"));
  EXPECT_TRUE(seat.Available());
  EXPECT_TRUE(seat.Visible());
}

TEST_F(EntityManagerTest, OnInitRunsOncePerInstanceAcrossPooledReuse) {
  RecordingLogic& first = Shown(-1, kSeat, "Seat", Box(1));
  m_Entities->HideEntity(-1);
  EXPECT_FALSE(first.CachedObject().ActiveSelf());
  EXPECT_EQ(m_Entities->GetEntityGroup("Seat")->PooledCount(), 1);

  RecordingLogic& again = Shown(-2, kSeat, "Seat", Box(2));
  // The same object comes back from the pool under the new id. It gets a second Show but no second
  // Init, so state set up in Init has to survive reuse.
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.CachedObject().ActiveSelf());
  EXPECT_THAT(Only("Init"), ElementsAre("Init -1 1"));
  EXPECT_THAT(Only("Show"), ElementsAre("Show -1 1", "Show -2 2"));

  // Another logic class, or another asset, does not take the pooled instance.
  m_Entities->HideEntity(-2);
  // The asset is the same, but the logic class differs, so a new instance is made and the pooled
  // one stays, which gives two in the group.
  EXPECT_TRUE(m_Entities->ShowEntity<OtherLogic>(-3, kSeat, "Seat"));
  Frame();
  EXPECT_NE(m_Entities->GetEntity(-3), &first);
  EXPECT_EQ(Only("Init").size(), 2u);
  EXPECT_EQ(m_Entities->GetEntityGroup("Seat")->InstanceCount(), 2);
}

TEST_F(EntityManagerTest, APoolBeyondItsCapacityDestroysTheHiddenInstance) {
  m_Entities->GetEntityGroup("Seat")->SetInstanceCapacity(0);
  RecordingLogic& seat = Shown(-1);
  // The handle is taken before hiding because the seat itself may not be used afterwards; the
  // handle can still be tested once its object is gone.
  GameObjectRef object = seat.CachedObject().Ref();
  m_Entities->HideEntity(-1);
  EXPECT_EQ(m_Entities->GetEntityGroup("Seat")->InstanceCount(), 0);
  // Destruction is carried out at the flush, so the handle is checked only after it.
  m_World.FlushDestroyed();
  EXPECT_FALSE(object);
  Shown(-2);
  EXPECT_EQ(Only("Init").size(), 2u);
}

TEST_F(EntityManagerTest, ShowAndHideHooksGetTheUserData) {
  Shown(-1, kSeat, "Seat", Box(7));
  m_Entities->HideEntity(-1, Box(9));
  Shown(-2, kSeat, "Seat", Box(8));
  // Shutdown hides what is still shown. The hook then gets no user data but is told that it is a
  // shutdown, and later shows are refused.
  m_Entities->Shutdown();
  EXPECT_THAT(Events(), ElementsAre("Init -1 7", "Show -1 7", "Update -1", "Hide -1 9", "Show -2 8",
                                    "Update -2", "Hide -2 - shutdown"));
  EXPECT_FALSE(m_Entities->ShowEntity<RecordingLogic>(-3, kSeat, "Seat"));
}

TEST_F(EntityManagerTest, HideAllLoadedAndCancelAllLoading) {
  Shown(-1);
  Shown(-2, kPanel, "Panel");
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-3, kSeat, "Seat"));
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-4, kSeat, "Seat"));
  m_Entities->HideEntity(-4);  // hiding one still loading cancels it
  EXPECT_FALSE(m_Entities->IsLoadingEntity(-4));

  // Touches only entities that are already shown; the pending -3 has to be cancelled by the
  // separate call below.
  m_Entities->HideAllLoadedEntities();
  EXPECT_EQ(m_Entities->EntityCount(), 0);
  EXPECT_TRUE(m_Entities->IsLoadingEntity(-3));
  m_Entities->HideAllLoadingEntities();
  EXPECT_FALSE(m_Entities->IsLoadingEntity(-3));
  // The frames give the cancelled shows time to appear if their requests had survived.
  Frame();
  Frame();
  EXPECT_FALSE(m_Entities->HasEntity(-3));
  EXPECT_FALSE(m_Entities->HasEntity(-4));
  // The cancelled entities were never shown, so they get no Hide.
  EXPECT_THAT(Only("Hide"), ElementsAre("Hide -1 -", "Hide -2 -"));
}

TEST_F(EntityManagerTest, StaleIdsFindNothing) {
  RecordingLogic& seat = Shown(-1);
  m_Entities->HideEntity(-1);
  EXPECT_EQ(m_Entities->GetEntity(-1), nullptr);
  Shown(-2);  // the same instance, shown under a new id
  // Although the object is the same, lookups go by the current id, so -1 no longer leads to it.
  EXPECT_EQ(m_Entities->GetEntity(-2), &seat);
  EXPECT_EQ(m_Entities->GetEntity(-1), nullptr);
  EXPECT_FALSE(m_Entities->HasEntity(-1));
  EXPECT_EQ(m_Entities->GetParentEntity(-1), nullptr);
  EXPECT_TRUE(m_Entities->GetChildEntities(-1).empty());

  // Hiding through the old id must not hide the instance now shown as -2; it leaves only a
  // warning.
  m_Entities->HideEntity(-1);
  EXPECT_TRUE(m_Entities->HasEntity(-2));
  EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Warning, "can not hide entity -1"));
}

TEST_F(EntityManagerTest, RefusedShowsLogAnErrorAndChangeNothing) {
  Shown(-1);
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-2, kSeat, "Seat"));
  struct Case {
    int id;
    const char* asset;
    const char* group;
    const char* fragment;
  };
  // An id is taken from the moment it is requested, so -2 is refused while it is still loading.
  // The other cases name a group that does not exist and an empty asset path.
  for (const Case& refused : {Case{-1, kSeat, "Seat", "entity id -1 is already shown or loading"},
                              Case{-2, kSeat, "Seat", "entity id -2 is already shown or loading"},
                              Case{-5, kSeat, "Bus", "there is no entity group 'Bus'"},
                              Case{-6, "", "Seat", "needs a logic factory and a template asset"}}) {
    EXPECT_FALSE(m_Entities->ShowEntity<RecordingLogic>(refused.id, refused.asset, refused.group))
        << refused.id;
    EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Error, refused.fragment)) << refused.fragment;
  }
  EXPECT_FALSE(m_Entities->AddEntityGroup("Seat"));
  Frame();
  // The two entities are -1 and -2: the refusals did not disturb the request that was already
  // waiting.
  EXPECT_EQ(m_Entities->EntityCount(), 2);
  EXPECT_FALSE(m_Entities->IsLoadingEntity(-5));
}

TEST_F(EntityManagerTest, ATemplateThatFailsToLoadIsLoggedAndTheShowForgotten) {
  Write("Entities/Broken.template.json", "{ not json");
  // The request is accepted although the file does not exist; the failure only comes to light when
  // the load runs.
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-1, "Entities/Missing.template.json", "Seat"));
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-2, "Entities/Broken.template.json", "Seat"));
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-3, "Entities/Plain.json", "Seat"));
  Write("Entities/Plain.json", "{}");
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-4, kSeat, "Seat"));
  Frame();
  for (const char* asset :
       {"Entities/Missing.template.json", "Entities/Broken.template.json", "Entities/Plain.json"})
    EXPECT_TRUE(m_Log.ContainsFragment(LogLevel::Error, asset)) << asset;
  // The failed id is free again, which is what lets the same id be shown at the end of this test.
  EXPECT_FALSE(m_Entities->IsLoadingEntity(-1));
  EXPECT_FALSE(m_Entities->HasEntity(-1));
  // The shows behind the failed ones are not held up.
  EXPECT_TRUE(m_Entities->HasEntity(-4));
  // A later show tries the load again.
  Write("Entities/Missing.template.json", R"({"name": "Found"})");
  // The same path failed before, so this passes only if the failure was not remembered.
  EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-1, "Entities/Missing.template.json", "Seat"));
  Frame();
  EXPECT_TRUE(m_Entities->HasEntity(-1));
}

TEST_F(EntityManagerTest, AHookMayHideEntitiesDuringTheUpdateWalk) {
  m_Entities->GetEntityGroup("Seat")->SetInstanceCapacity(0);  // hidden instances are destroyed
  RecordingLogic& first = Shown(-1);
  Shown(-2);
  Shown(-3);
  // The hook changes the set of entities while the manager is walking it: it hides one that is
  // still to be visited, hides itself and requests a new one. With a pool capacity of 0, the
  // hidden instances are not kept for reuse, so the walk must not touch them again.
  first.onUpdate = [this](RecordingLogic& self) {
    m_Entities->HideEntity(-2);
    m_Entities->HideEntity(self);
    EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(-4, kSeat, "Seat"));
  };
  Events().clear();
  Frame();
  // Entity -2 gets no Update because it was hidden before its turn, and -3 is still reached after
  // the two removals.
  EXPECT_THAT(Events(), ElementsAre("Update -1", "Hide -2 -", "Hide -1 -", "Update -3"));
  EXPECT_TRUE(m_Entities->IsLoadingEntity(-4));
  Events().clear();
  Frame();
  // The entity requested inside the hook arrives one frame later, is updated in that same frame
  // and comes after the older -3.
  EXPECT_THAT(Events(), ElementsAre("Init -4 -", "Show -4 -", "Update -3", "Update -4"));
}
