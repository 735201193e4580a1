/*
 * Exercises the scene layer directly, without files or frames of the framework: transforms,
 * activation and update order, deferred destruction, layer names, template reading and
 * depth-limited JSON. Tests that need a World build their own, and two small components make its
 * work visible, one by counting hooks and the other by running code in the middle of an update.
 * Layer names are set on the Layers class and not on a World, so the two tests that define layer 8
 * give it the same name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/JsonText.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

/// A component that records its hooks and carries one field.
class Probe final : public ComponentOf<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  // A missing "value" reads as 0, while one that is not an integer raises the error checked in
  // ErrorsNameTheNodeAndTheField.
  static std::unique_ptr<Probe> FromJson(const nlohmann::json& fields) {
    auto probe = std::make_unique<Probe>();
    probe->value = json_fields::ReadInt(fields, "value", 0);
    return probe;
  }
  int value = 0;
  // Separate counters let a test tell hooks that run once, such as Awake and Start, from those
  // that repeat with each change of activity.
  int awakes = 0, enables = 0, disables = 0, starts = 0, updates = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void Start() override { ++starts; }
  void Update(float) override { ++updates; }
};

/// Counts its updates; runs `once` inside its first one.
class Counter final : public ComponentOf<Counter> {
 public:
  static constexpr const char* kTypeName = "Counter";
  int updates = 0;
  // Empty unless a test sets it.
  std::function<void()> once;
  void Update(float) override {
    ++updates;
    // The count has already gone up, so the object's own update is on record before `once` moves
    // anything. The second test avoids calling an empty std::function, which would throw.
    if (updates == 1 && once) once();
  }
};

// Compares by component with a small tolerance, since rotations leave rounding errors that exact
// equality would trip over.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Transform, WorldPositionFollowsParentPositionRotationAndScale) {
  World world;
  GameObject& parent = world.CreateRoot("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  GameObject& child = parent.CreateChild("Child");
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the 90 degree turn about
  // Y carries +Z onto +X giving (2, 0, 0), and the parent's place adds up to (12, 0, 0).
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  // The same steps backwards: taking away the parent's place leaves (0, 0, -4), undoing the turn
  // gives (4, 0, 0), and halving gives the local (2, 0, 0).
  child.GetTransform().SetPosition({10, 0, -4});
  ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
  // The child has no rotation of its own, so its forward is the parent's +Z turned onto +X. The
  // scale of 2 must not lengthen it.
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
  World world;
  GameObject& a = world.CreateRoot("A");
  a.GetTransform().SetLocalPosition({1, 2, 3});
  GameObject& b = world.CreateRoot("B");
  b.GetTransform().SetLocalPosition({-5, 0, 0});
  b.GetTransform().SetLocalEulerAngles({0, 90, 0});
  GameObject& item = a.CreateChild("Item");
  item.GetTransform().SetLocalPosition({1, 0, 0});
  // This is (2, 2, 3), the sum of A's place and the item's offset, as A is neither turned nor
  // scaled.
  const Vec3 before = item.GetTransform().Position();
  const Quat rotationBefore = item.GetTransform().Rotation();
  item.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(item.Parent(), &b);
  ExpectNear(item.GetTransform().Position(), before);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(item.GetTransform().Rotation(), rotationBefore)), 1.0f, 1e-5f);
  EXPECT_EQ(a.GetTransform().ChildCount(), 0);
  // Moving the new parent carries the child.
  b.GetTransform().SetPosition({-5, 0, 10});
  ExpectNear(item.GetTransform().Position(), before + Vec3(0, 0, 10));
  // Back to a root keeps the place too.
  item.GetTransform().SetParent(nullptr);
  EXPECT_EQ(item.Parent(), nullptr);
  ExpectNear(item.GetTransform().Position(), before + Vec3(0, 0, 10));
}

TEST(Transform, FindsChildrenByNamePathAndIndex) {
  World world;
  GameObject& root = world.CreateRoot("Root");
  GameObject& a = root.CreateChild("a");
  a.CreateChild("b").CreateChild("c");
  root.CreateChild("d");
  Transform& t = root.GetTransform();
  EXPECT_EQ(&t.Find("a")->GetGameObject(), &a);
  // Slashes separate names, and each part is looked up among the direct children of the one
  // before.
  ASSERT_NE(t.Find("a/b/c"), nullptr);
  EXPECT_EQ(t.Find("a/b/c")->GetGameObject().Name(), "c");
  EXPECT_EQ(t.Find("b"), nullptr);  // only direct children by plain name
  EXPECT_EQ(t.Find("a/x"), nullptr);
  EXPECT_EQ(t.GetChild(1)->GetGameObject().Name(), "d");
  // An index past the end gives null and does not throw.
  EXPECT_EQ(t.GetChild(2), nullptr);
  EXPECT_EQ(t.GetChild(1)->GetSiblingIndex(), 1);
  // Moving "d" to the front pushes "a" back to index 1.
  t.GetChild(1)->SetSiblingIndex(0);
  EXPECT_EQ(t.GetChild(0)->GetGameObject().Name(), "d");
  // A world path begins with the name of a root, while Transform::Find begins with a child of the
  // transform it is called on.
  EXPECT_EQ(world.Find("Root/a/b")->Name(), "b");
}

TEST(Transform, SiblingIndexOrdersTheWorldRootsAndIsZeroWhenDetached) {
  World world;
  GameObject& first = world.CreateRoot("First");
  world.CreateRoot("Second");
  GameObject& third = world.CreateRoot("Third");
  // A root has no parent, so its sibling index is its place in the world's list of roots.
  EXPECT_EQ(third.GetTransform().GetSiblingIndex(), 2);
  // The order becomes Third, First, Second, which is why First is expected at 1 below.
  third.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(world.Roots()[0].get(), &third);
  EXPECT_EQ(first.GetTransform().GetSiblingIndex(), 1);
  first.GetTransform().SetSiblingIndex(99);  // clamped to the last place
  EXPECT_EQ(world.Roots().back().get(), &first);

  // Built directly and not through a World, this object has neither parent nor root list, and so
  // no siblings to be ordered among.
  GameObject detached("Detached");
  detached.CreateChild("Child");
  EXPECT_EQ(detached.GetTransform().GetSiblingIndex(), 0);
  detached.GetTransform().SetSiblingIndex(3);  // nothing to reorder
  EXPECT_EQ(detached.GetTransform().GetSiblingIndex(), 0);
  EXPECT_EQ(detached.GetTransform().ChildCount(), 1);
}

TEST(GameObject, ActiveInHierarchyDependsOnEveryAncestor) {
  World world;
  GameObject& root = world.CreateRoot("Root");
  GameObject& child = root.CreateChild("Child");
  // Adding a component to an active object runs Awake and OnEnable at once, with no update needed.
  auto& probe = child.AddComponent<Probe>();
  EXPECT_EQ(probe.awakes, 1);
  EXPECT_EQ(probe.enables, 1);
  // Switching off the root leaves the child's own flag alone and changes its state in the
  // hierarchy, which is what triggers OnDisable.
  root.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(probe.disables, 1);
  root.SetActive(true);
  EXPECT_EQ(probe.enables, 2);
  EXPECT_EQ(probe.awakes, 1);
  world.Update(0.1f);
  world.Update(0.1f);
  // Start runs once over two updates, while Update runs in both.
  EXPECT_EQ(probe.starts, 1);
  EXPECT_EQ(probe.updates, 2);
}

TEST(World, ReparentingDuringAnUpdateMakesNoObjectMissItsUpdateOrRunTwice) {
  // Roots Before, Parent (children A B C D), After; each object counts its updates. In
  // its first update, `actor` runs the move; every object then updates once a frame.
  struct Case {
    const char* what;
    const char* actor;
    std::function<void(std::map<std::string, GameObject*>&)> move;
  };
  // Builds a move in two steps: under("After")("A") is a function that puts A under After. The
  // names are copied as pointers to string literals, so they stay valid after the lambdas return.
  const auto under = [](const char* parent) {
    return [parent](const char* name) {
      return [=](std::map<std::string, GameObject*>& objects) {
        objects[name]->GetTransform().SetParent(&objects[parent]->GetTransform());
      };
    };
  };
  // An object that was already updated may land ahead of the walk and must not run again, and one
  // still waiting may land behind it and must not be skipped. The cases cover both directions.
  const Case cases[] = {
      {"B moves itself to a root already walked", "B", under("Before")("B")},
      {"B moves the sibling before it to a root still ahead", "B", under("After")("A")},
      {"A moves itself to a root still ahead", "A", under("After")("A")},
      {"A moves a later sibling to a root already walked", "A", under("Before")("C")},
      {"B moves a later sibling under the next one", "B", under("C")("D")},
      {"B makes itself a root", "B",
       [](std::map<std::string, GameObject*>& objects) {
         objects["B"]->GetTransform().SetParent(nullptr);
       }},
      {"B adds a sibling", "B",
       [](std::map<std::string, GameObject*>& objects) {
         // E joins the map, so it is checked like the others: an object added during the first
         // frame is expected to have updated once by the end of that frame.
         objects["E"] = &objects["Parent"]->CreateChild("E");
         objects["E"]->AddComponent<Counter>();
       }},
  };
  for (const Case& c : cases) {
    World world;
    std::map<std::string, GameObject*> objects;
    for (const char* root : {"Before", "Parent", "After"}) objects[root] = &world.CreateRoot(root);
    for (const char* child : {"A", "B", "C", "D"})
      objects[child] = &objects["Parent"]->CreateChild(child);
    for (auto& [name, object] : objects) object->AddComponent<Counter>();
    // Captures by reference are fine here because `c` and `objects` outlive the updates in this
    // round of the loop.
    objects[c.actor]->GetComponent<Counter>()->once = [&] { c.move(objects); };

    // The first frame contains the move; the second shows that it left no object listed twice or
    // lost.
    for (int frame = 1; frame <= 2; ++frame) {
      world.Update(0.1f);
      for (const auto& [name, object] : objects)
        EXPECT_EQ(object->GetComponent<Counter>()->updates, frame)
            << c.what << ": " << name << " in frame " << frame;
    }
  }
}

TEST(GameObject, DestroyTakesEffectWhenFlushedAndRefsGoStale) {
  World world;
  GameObject& root = world.CreateRoot("Root");
  GameObject& child = root.CreateChild("Child");
  GameObjectRef ref = child.Ref();
  world.Destroy(child);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // Destruction has two stages: the object goes inactive at once, but it still exists and
  // references to it hold until the flush.
  EXPECT_TRUE(ref);
  world.FlushDestroyed();
  EXPECT_FALSE(ref);
  EXPECT_EQ(root.GetTransform().ChildCount(), 0);
}

TEST(Layers, NamesMapToIndicesAndMasks) {
  Layers::Define(8, "Seat");
  EXPECT_EQ(Layers::NameToLayer("Seat"), 8);
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  // An unknown name adds no bit, so the mask is bit 8 alone. Looked up by itself, the same name
  // gives -1.
  EXPECT_EQ(Layers::GetMask({"Seat", "Nope"}), 1u << 8);
}

TEST(Template, ReadsANodeTreeAndInstantiatesIndependentCopies) {
  ComponentRegistry registry;
  registry.Register<Probe>();
  // Defined before the read, because the template gives its layer by name and the object is
  // expected to hold the index 8.
  Layers::Define(8, "Seat");
  TemplateReader reader(registry);
  auto prototype = reader.ReadTemplate(R"({
    "name": "Seat", "layer": "Seat", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [{"type": "Probe", "value": 7}],
    "children": [{"name": "Gosterge", "active": false, "children": [{"name": "0"}, {"name": "1"}]}]
  })");
  EXPECT_EQ(prototype->Layer(), 8);
  World world;
  GameObject& a = world.Instantiate(*prototype);
  GameObject& b = world.Instantiate(*prototype);
  ASSERT_NE(a.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(a.GetComponent<Probe>()->value, 7);
  EXPECT_EQ(a.GetComponent<Probe>()->awakes, 1);
  EXPECT_EQ(prototype->GetComponent<Probe>()->awakes, 0);  // prototypes never run
  // Changing one copy must leave the other at the 7 read from the template, which shows that
  // components are copied and not shared.
  a.GetComponent<Probe>()->value = 1;
  EXPECT_EQ(b.GetComponent<Probe>()->value, 7);
  EXPECT_FALSE(a.GetTransform().Find("Gosterge")->GetGameObject().ActiveSelf());
  // The last part is the child's name, not an index. It sits at index 1 because children keep
  // their order in the JSON.
  EXPECT_EQ(a.GetTransform().Find("Gosterge/1")->GetSiblingIndex(), 1);
  EXPECT_NEAR(a.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST(Template, ErrorsNameTheNodeAndTheField) {
  ComponentRegistry registry;
  registry.Register<Probe>();
  TemplateReader reader(registry);
  // Returning "no error" when nothing is thrown turns a missing exception into a readable
  // mismatch.
  auto message = [&](const char* text) {
    try {
      reader.ReadTemplate(text);
    } catch (const TemplateError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message("{nope"), "not valid JSON");
  // The node is given as a path from the template's root, so B inside A appears as 'A/B'.
  EXPECT_EQ(
      message(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Ghost"}]}]})"),
      "node 'A/B': unknown component type 'Ghost'");
  EXPECT_EQ(message(R"({"name": "A", "components": [{"type": "Probe", "value": "x"}]})"),
            "node 'A': component 'Probe': field 'value' must be an integer");
  EXPECT_EQ(message(R"({"name": "A", "position": [1, 2]})"),
            "node 'A': field 'position' must be an array of 3 numbers");
}

TEST(Template, NodesNestedPastTheLimitAreRefusedWithTheLimitNamed) {
  ComponentRegistry registry;
  TemplateReader reader(registry);
  auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  auto message = [&](const std::string& text) {
    try {
      reader.ReadTemplate(text);
    } catch (const TemplateError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The limit itself is still allowed; one more level is refused.
  EXPECT_EQ(message(nested(kMaxTemplateDepth)), "no error");
  EXPECT_NE(
      message(nested(kMaxTemplateDepth + 1))
          .find("nests deeper than " + std::to_string(kMaxTemplateDepth) + " levels of children"),
      std::string::npos);
  // Each node adds an object and an array, so 15000 nodes nest about 30000 levels of JSON. That
  // limit is met first, and the message names no node.
  EXPECT_EQ(message(nested(15000)),
            "the JSON nests deeper than " + std::to_string(kMaxTemplateJsonDepth) + " levels");

  // A tree handed over as JSON, past any parse, is held to the same limit.
  // (Built by moves: a copy of a deep value would recurse.)
  nlohmann::json node = {{"name", "leaf"}};
  for (int i = 0; i < 100000; ++i) {
    // A braced list of pairs that start with strings becomes a JSON object, so this is a node with
    // an empty list of children.
    nlohmann::json parent = {{"name", "n"}, {"children", nlohmann::json::array()}};
    parent["children"].push_back(std::move(node));
    node = std::move(parent);
  }
  // ReadNode gets a finished value, so the check on JSON text cannot help. The depth of children
  // has to be refused here.
  EXPECT_THROW(reader.ReadNode(node), TemplateError);
}

TEST(JsonText, RefusesNestingPastTheLimitAndQuotesAnyValueShort) {
  nlohmann::json document;
  // The outer array, the object and the inner array make three levels, exactly the limit given.
  EXPECT_EQ(ParseJsonWithinDepth("[[1], {\"a\": [2]}]", 3, document), JsonParseResult::Parsed);
  EXPECT_EQ(document.dump(), "[[1],{\"a\":[2]}]");
  nlohmann::json untouched = 7;
  EXPECT_EQ(ParseJsonWithinDepth("[[[1]]]", 2, untouched), JsonParseResult::TooDeep);
  // A refused document leaves the output value as it was.
  EXPECT_EQ(untouched, 7);
  std::string why;
  EXPECT_EQ(ParseJsonWithinDepth("[1,", 8, untouched, &why), JsonParseResult::NotJson);
  EXPECT_NE(why.find("parse error"), std::string::npos) << why;
  EXPECT_EQ(
      ParseJsonWithinDepth(std::string(200000, '[') + std::string(200000, ']'), 64, untouched),
      JsonParseResult::TooDeep);

  EXPECT_EQ(JsonExcerpt(nlohmann::json::parse(R"({"a": [1, "x"], "b": null})")),
            R"({"a":[1,"x"],"b":null})");
  nlohmann::json deep = 1;
  for (int i = 0; i < 100000; ++i) {
    nlohmann::json outer = nlohmann::json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  // The number counts the characters kept: ten brackets, then the ellipsis. The 100000 levels
  // below them do not appear in the text.
  EXPECT_EQ(JsonExcerpt(deep, 10), "[[[[[[[[[[…");
  // The bracket, the quote and four letters make six. The cut text is not closed, so an excerpt is
  // meant for messages and not for parsing again.
  EXPECT_EQ(JsonExcerpt(nlohmann::json::array({std::string(1000, 'y')}), 6), "[\"yyyy…");
}
