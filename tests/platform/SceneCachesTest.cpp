// The scene's cached state: the active-in-hierarchy flag and the change counts that the
// caches of the camera, the physics and the canvas are keyed on. A cache like these goes
// stale silently, so every change that can move them is tried here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

/// Active-in-hierarchy worked out from scratch: itself and every ancestor active, none
/// destroyed.
bool ActiveByWalk(const GameObject& object) {
  // Starts at the object itself so that its own flag counts too, and ends above a root, whose
  // parent is null.
  for (const GameObject* at = &object; at; at = at->Parent())
    if (!at->ActiveSelf() || at->IsDestroyed()) return false;
  return true;
}

// Compares the cached flag with the walk for the object and everything below it. The name in the
// message tells which one went stale.
void ExpectCacheMatchesWalk(const GameObject& object) {
  EXPECT_EQ(object.ActiveInHierarchy(), ActiveByWalk(object)) << object.Name();
  for (const auto& child : object.Children()) ExpectCacheMatchesWalk(*child);
}

/// Root → A → B → C, and Root → Side; an Other root apart.
struct Tree {
  // Members are initialised in the order declared, so the world must come first and each parent
  // before its children. It is also destroyed last, after the references into it.
  World world;
  GameObject& root = world.CreateRoot("Root");
  GameObject& a = root.CreateChild("A");
  GameObject& b = a.CreateChild("B");
  GameObject& c = b.CreateChild("C");
  GameObject& side = root.CreateChild("Side");
  GameObject& other = world.CreateRoot("Other");
};

/// A component that records whether its object looked active when it was enabled.
class SeesActive final : public ComponentOf<SeesActive> {
 public:
  static constexpr const char* kTypeName = "SeesActive";
  // Both hooks append to the same list, so it shows the order of the calls as well as the state
  // each one saw.
  std::vector<bool> seen;
  void OnEnable() override { seen.push_back(GetGameObject().ActiveInHierarchy()); }
  void OnDisable() override { seen.push_back(GetGameObject().ActiveInHierarchy()); }
};

}  // namespace

TEST(GameObject, TheCachedActiveInHierarchyFollowsEveryChangeOfFlagsAndParents) {
  struct Case {
    const char* change;
    // A reference is returned because the object of interest is not always t.c: the copying cases
    // look at an object that did not exist before.
    std::function<GameObject&(Tree&)> apply;  // returns the object to look at
    bool expected;
  };
  const std::vector<Case> cases = {
      {"a fresh object", [](Tree& t) -> GameObject& { return t.c; }, true},
      {"a grandparent deactivated",
       [](Tree& t) -> GameObject& {
         t.a.SetActive(false);
         return t.c;
       },
       false},
      {"a grandparent deactivated and activated again",
       [](Tree& t) -> GameObject& {
         t.a.SetActive(false);
         t.a.SetActive(true);
         return t.c;
       },
       true},
      {"deactivated under an inactive parent, the parent activated",
       [](Tree& t) -> GameObject& {
         t.b.SetActive(false);
         // C now has its own flag off as well, so activating B again must not bring it back.
         t.c.SetActive(false);
         t.b.SetActive(true);
         return t.c;
       },
       false},
      {"moved under an inactive object",
       [](Tree& t) -> GameObject& {
         t.side.SetActive(false);
         t.b.GetTransform().SetParent(&t.side.GetTransform());
         return t.c;
       },
       false},
      {"moved out from under an inactive object",
       [](Tree& t) -> GameObject& {
         t.a.SetActive(false);
         // C travels along with B. Its ancestors are now B, Side and Root, all active, and the
         // inactive A no longer matters.
         t.b.GetTransform().SetParent(&t.side.GetTransform());
         return t.c;
       },
       true},
      {"moved from under an inactive object to a world root",
       [](Tree& t) -> GameObject& {
         t.a.SetActive(false);
         t.b.GetTransform().SetParent(nullptr);
         return t.c;
       },
       true},
      {"moved under an inactive root",
       [](Tree& t) -> GameObject& {
         t.other.SetActive(false);
         t.b.GetTransform().SetParent(&t.other.GetTransform());
         return t.c;
       },
       false},
      {"an ancestor destroyed (before the flush)",
       [](Tree& t) -> GameObject& {
         // Only A is marked as destroyed. C still exists until the flush, but has to count as
         // inactive at once because of its ancestor.
         t.world.Destroy(t.a);
         return t.c;
       },
       false},
      {"released from an inactive parent",
       [](Tree& t) -> GameObject& {
         t.a.SetActive(false);
         // ReleaseChild hands over ownership, so for a moment B and C belong to no tree.
         // AdoptChild takes them in and returns B in its new place, whose first child is C.
         auto owned = t.a.ReleaseChild(t.b);
         GameObject& b = t.other.AdoptChild(std::move(owned));
         return *b.Children().front();
       },
       true},
      {"adopted by an inactive parent",
       [](Tree& t) -> GameObject& {
         t.other.SetActive(false);
         auto owned = t.a.ReleaseChild(t.b);
         GameObject& b = t.other.AdoptChild(std::move(owned));
         return *b.Children().front();
       },
       false},
      {"a copy of an inactive subtree, made a root",
       [](Tree& t) -> GameObject& {
         t.b.SetActive(false);
         GameObject& copy = t.world.Instantiate(t.a);
         // Copy of A, then its B, then its C. The copied B keeps its inactive flag, which makes
         // the copied C inactive.
         return *copy.Children().front()->Children().front();
       },
       false},
      {"a copy of an active subtree under an inactive object",
       [](Tree& t) -> GameObject& {
         t.side.SetActive(false);
         GameObject& copy = t.world.Instantiate(t.a, &t.side.GetTransform());
         // Looks at the copied B. Its own flag and that of the copied A are on, so the false can
         // come only from Side.
         return *copy.Children().front();
       },
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    // A new tree for each case, so no change carries over into the next.
    Tree tree;
    GameObject& looked = test.apply(tree);
    EXPECT_EQ(looked.ActiveInHierarchy(), test.expected);
    // Checks the rest of the scene too: a change can give the right answer for the object looked
    // at and still leave a stale flag elsewhere.
    for (const auto& root : tree.world.Roots()) ExpectCacheMatchesWalk(*root);
  }
}

TEST(GameObject, EnableAndDisableHooksAlreadySeeTheNewActiveState) {
  Tree tree;
  auto& probe = tree.c.AddComponent<SeesActive>();
  tree.a.SetActive(false);
  tree.a.SetActive(true);
  tree.c.GetTransform().SetParent(&tree.other.GetTransform());
  // Adding the component enables it: true. Deactivating A calls OnDisable, which already sees
  // false, and activating it gives true. The move to Other goes from one active parent to another
  // and calls neither hook, so there is no fourth entry.
  EXPECT_EQ(probe.seen, (std::vector<bool>{true, false, true}));
}

TEST(World, TheChangeCountsMoveWithEveryChangeThatCachesDependOn) {
  struct Case {
    const char* change;
    std::function<void(Tree&)> apply;
    bool structure;  // the structure count moves
    bool layout;     // the layout count moves
  };
  const std::vector<Case> cases = {
      {"an object deactivated", [](Tree& t) { t.b.SetActive(false); }, true, true},
      {"an object set active as it was", [](Tree& t) { t.b.SetActive(true); }, false, false},
      {"a child added", [](Tree& t) { t.c.CreateChild("D"); }, true, true},
      {"a root added", [](Tree& t) { t.world.CreateRoot("New"); }, true, true},
      {"re-parented", [](Tree& t) { t.c.GetTransform().SetParent(&t.side.GetTransform()); }, true,
       true},
      {"re-ordered", [](Tree& t) { t.side.GetTransform().SetSiblingIndex(0); }, true, true},
      {"destroyed", [](Tree& t) { t.world.Destroy(t.side); }, true, true},
      {"a component added", [](Tree& t) { t.c.AddComponent<Camera>(); }, true, true},
      {"renamed", [](Tree& t) { t.c.SetName("Renamed"); }, true, true},
      {"moved to another layer", [](Tree& t) { t.c.SetLayer(3); }, true, true},
      {"moved by its Transform",
       [](Tree& t) {
         // Plain movement leaves both counts alone. A cache that depends on positions therefore
         // cannot rely on them and has to watch the transforms themselves.
         t.c.GetTransform().SetPosition({1, 2, 3});
       },
       false, false},
      {"scaled and turned by its Transform",
       [](Tree& t) {
         t.c.GetTransform().SetLocalScale({2, 2, 2});
         t.c.GetTransform().SetLocalEulerAngles({0, 90, 0});
       },
       false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    Tree tree;
    // Read after the tree is built, since building it moves the counts as well.
    const auto structure = tree.world.StructureVersion();
    const auto layout = tree.world.LayoutVersion();
    test.apply(tree);
    // Tests only whether the count differs, not by how much: one change may move it more than
    // once.
    EXPECT_EQ(tree.world.StructureVersion() != structure, test.structure);
    EXPECT_EQ(tree.world.LayoutVersion() != layout, test.layout);
  }
}

TEST(World, AFlushOfDestroyedObjectsAndComponentSwitchesAreChanges) {
  Tree tree;
  Camera& camera = tree.c.AddComponent<Camera>();
  tree.world.Destroy(tree.side);
  // Read after Destroy, which moves the count itself, so that the difference below comes from the
  // flush alone.
  auto version = tree.world.StructureVersion();
  tree.world.FlushDestroyed();
  EXPECT_NE(tree.world.StructureVersion(), version);
  version = tree.world.StructureVersion();
  camera.SetEnabled(false);
  EXPECT_NE(tree.world.StructureVersion(), version);
  version = tree.world.StructureVersion();
  // The camera is disabled at this point, and changing its main flag still counts as a change.
  camera.SetMain(true);
  EXPECT_NE(tree.world.StructureVersion(), version);
}

TEST(Camera, TheCachedMainCameraFollowsDestroysAndMovesBetweenBranches) {
  Tree tree;
  Camera& first = tree.c.AddComponent<Camera>();
  Camera& second = tree.other.AddComponent<Camera>();
  // Neither camera is marked as main, so hierarchy order decides: C lies under the first root,
  // Other is the second. The call also fills the cache, which gives the changes below something to
  // make stale.
  EXPECT_EQ(Camera::Main(tree.world), &first);
  // The camera sits on C, two levels below A, and must drop out with it before any flush. After
  // the flush first is a dangling reference and is not used again.
  tree.world.Destroy(tree.a);
  EXPECT_EQ(Camera::Main(tree.world), &second);
  tree.world.FlushDestroyed();
  EXPECT_EQ(Camera::Main(tree.world), &second);
  GameObject& late = tree.root.CreateChild("Late");
  Camera& third = late.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(tree.world), &third);  // the root comes first
  // Other has no parent, so this reorders the world's roots and puts it ahead of Root.
  tree.other.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(Camera::Main(tree.world), &second);
  tree.other.GetTransform().SetParent(&late.GetTransform());
  EXPECT_EQ(Camera::Main(tree.world), &third);  // its own object comes before its child
}

namespace {

/// Counts its updates and runs `action` in each.
class OnUpdate final : public ComponentOf<OnUpdate> {
 public:
  static constexpr const char* kTypeName = "OnUpdate";
  int updates = 0;
  std::function<void()> action;
  void Update(float) override {
    // Counted before the action runs, so an action sees 1 during the first update.
    ++updates;
    if (action) action();
  }
};

}  // namespace

TEST(World, AnUpdateThatDeletesObjectsStillToBeWalkedSkipsThemSafely) {
  // The walk keeps plain pointers to the objects ahead of it; deleting one (not a
  // deferred destroy: its owner lets go of it) must take it out of the walk.
  World world;
  GameObject& parent = world.CreateRoot("Parent");
  GameObject& first = parent.CreateChild("First");
  GameObject& doomed = parent.CreateChild("Doomed");
  int doomedRuns = 0;
  doomed.AddComponent<OnUpdate>().action = [&] { ++doomedRuns; };
  doomed.CreateChild("Grandchild").AddComponent<OnUpdate>().action = [&] { ++doomedRuns; };
  // Created last, so the walk goes First, Doomed, Last, and the deletion happens with both of the
  // others still ahead.
  GameObject& last = parent.CreateChild("Last");
  auto& lastUpdates = last.AddComponent<OnUpdate>();
  auto& deleter = first.AddComponent<OnUpdate>();
  deleter.action = [&] {
    // Resetting the returned owner deletes Doomed and its grandchild on the spot, in the middle of
    // the walk. The check for the first update is needed because doomed dangles afterwards and may
    // not be released twice.
    if (deleter.updates == 1) parent.ReleaseChild(doomed).reset();
  };
  world.Update(0.1f);
  EXPECT_EQ(doomedRuns, 0);
  // Exactly one: the walk neither broke off at the gap nor visited Last twice.
  EXPECT_EQ(lastUpdates.updates, 1);
  ASSERT_EQ(parent.Children().size(), 2u);
  world.Update(0.1f);
  EXPECT_EQ(lastUpdates.updates, 2);
}
