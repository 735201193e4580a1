/*
 * Drives SceneLoader from a scene file on disk to objects in a World and checks what it reports on
 * the way. The fixture writes files into a temporary folder, requests scenes and steps frames by
 * hand, because a load goes on only when the asset loader is updated. Its four callbacks append to
 * one shared event list, so tests can compare the order, text and user data of reports. The last
 * three tests build their own objects, to leave out the callbacks or to end the loader's life
 * early.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/sceneloader/SceneLoader.h"
#include "platform/scene/Template.h"
#include "support/RepoPaths.h"

using namespace platform;

namespace {

/// A component that counts its wake-ups and carries one field.
class Marker final : public ComponentOf<Marker> {
 public:
  // Scene and template JSON pick this component by writing the same text in a "type" field.
  static constexpr const char* kTypeName = "Marker";
  static std::unique_ptr<Marker> FromJson(const nlohmann::json& fields) {
    auto marker = std::make_unique<Marker>();
    marker->label = json_fields::ReadString(fields, "label", "");
    return marker;
  }
  void Awake() override { ++awakes; }
  std::string label;
  int awakes = 0;
};

// Carries no data: tests pass it as user data and compare pointers to see that the same object
// comes back.
class Tag final : public Object {};

const std::string kMenu = "Assets/GameMain/Scenes/Menu.scene.json";
const std::string kGame = "Assets/GameMain/Scenes/Game.scene.json";
const std::string kBus = "Assets/GameMain/Entities/Bus.template.json";
const std::string kLamp = "Assets/GameMain/Entities/Lamp.template.json";

// One callback call. What `detail` holds depends on `kind`: the message of a failure, the cut
// progress of an update, the name and count of a dependency, nothing for a success.
struct Event {
  std::string kind;
  std::string scene;
  std::string detail;
  UserData userData;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() : assets(dir.Path()), loader(world, assets, registry) {
    registry.Register<Marker>();
    assets.RegisterDefaultImporters(registry);
    loader.SetLoadSceneSuccessCallback(
        [this](const std::string& scene, float duration, const UserData& data) {
          EXPECT_GE(duration, 0.0f);
          events.push_back({"success", scene, "", data});
        });
    loader.SetLoadSceneFailureCallback(
        [this](const std::string& scene, const std::string& message, const UserData& data) {
          events.push_back({"failure", scene, message, data});
        });
    loader.SetLoadSceneUpdateCallback(
        [this](const std::string& scene, float progress, const UserData& data) {
          // The text is cut, not rounded: 2/3 becomes "0.666667" and then "0.66", which is why
          // tests expect 0.66 and not 0.67.
          events.push_back({"update", scene, std::to_string(progress).substr(0, 4), data});
        });
    loader.SetLoadSceneDependencyAssetCallback([this](const std::string& scene,
                                                      const std::string& dependency, int loaded,
                                                      int total, const UserData& data) {
      events.push_back({"dependency", scene,
                        dependency + " " + std::to_string(loaded) + "/" + std::to_string(total),
                        data});
    });
  }

  void Write(const std::string& assetName, const std::string& text) {
    test_support::WriteFile(dir.Path() / assetName, text);
  }
  /// One frame of the framework: loads complete, refusals are reported, the frame ends.
  void Frame() {
    // Assets go first, so scenes that finish in this frame report before the refusals that
    // loader.Update() hands out. The duplicate-load test relies on that order.
    assets.Update(++frame);
    loader.Update();
    world.FlushDestroyed();
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Event& e : events) kinds.push_back(e.kind);
    return kinds;
  }

  // Declaration order matters here: `assets` needs the folder's path when it is built, and
  // `loader` takes world, assets and registry. Destruction runs in reverse, so the loader goes
  // before those three and the folder goes last.
  test_support::TempDir dir;
  ComponentRegistry registry;
  AssetLoader assets;
  World world;
  SceneLoader loader;
  std::uint64_t frame = 0;
  std::vector<Event> events;
};

const char* kMenuScene = R"({"roots": [
  {"name": "Main Camera", "position": [0, 10, -5], "rotation": [60, 0, 0]},
  {"name": "Light", "components": [{"type": "Marker", "label": "sun"}],
   "children": [{"name": "Fill", "active": false}]}
]})";

/// A scene of one root with nodes nested levels deep.
std::string NestedScene(int levels) {
  std::string text = R"({"roots": [)";
  // Each level opens one object and one array, and the second loop closes them in pairs. One level
  // gives {"roots": [{"name": "n", "children": []}]}, so the JSON nests about twice as deep as the
  // nodes do.
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

}  // namespace

// The request by itself builds nothing. The next frame brings the one file this scene needs, so
// progress goes straight to 1.00 and success follows in the same frame.
TEST_F(SceneLoaderTest, LoadsTheRootsUnderOneObjectNamedAfterTheSceneOnALaterFrame) {
  Write(kMenu, kMenuScene);
  auto tag = std::make_shared<Tag>();
  ASSERT_TRUE(loader.LoadScene(kMenu, tag));
  EXPECT_TRUE(loader.SceneIsLoading(kMenu));
  EXPECT_EQ(world.Find("Menu"), nullptr);
  Frame();
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"update", "success"}));
  EXPECT_EQ(events.at(0).detail, "1.00");
  EXPECT_EQ(events.at(1).scene, kMenu);
  EXPECT_EQ(events.at(1).userData, tag);
  EXPECT_FALSE(loader.SceneIsLoading(kMenu));
  EXPECT_TRUE(loader.SceneIsLoaded(kMenu));
  EXPECT_EQ(loader.GetLoadedSceneAssetNames(), std::vector<std::string>{kMenu});

  GameObject* root = world.Find("Menu");
  ASSERT_NE(root, nullptr);
  // The scene's root is an ordinary world object, so looking it up by path and asking the loader
  // for it must give the same pointer.
  EXPECT_EQ(loader.GetSceneRoot(kMenu), root);
  ASSERT_EQ(root->GetTransform().ChildCount(), 2);
  EXPECT_EQ(root->GetTransform().GetChild(0)->GetGameObject().Name(), "Main Camera");
  GameObject* camera = world.Find("Menu/Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->GetTransform().Position().y, 10.0f, 1e-5f);
  auto* marker = world.Find("Menu/Light")->GetComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->label, "sun");
  EXPECT_EQ(marker->awakes, 1) << "scene objects wake as they join the world";
  // Find has to reach inactive objects as well, since this line uses its result without a null
  // check.
  EXPECT_FALSE(world.Find("Menu/Light/Fill")->ActiveSelf());
}

TEST_F(SceneLoaderTest, LoadingASceneThatIsLoadedOrLoadingFailsWithAClearMessage) {
  Write(kMenu, kMenuScene);
  auto first = std::make_shared<Tag>();
  auto second = std::make_shared<Tag>();
  ASSERT_TRUE(loader.LoadScene(kMenu, first));
  EXPECT_FALSE(loader.LoadScene(kMenu, second));
  EXPECT_TRUE(events.empty()) << "the refusal is reported on the next update, not inside the call";
  Frame();
  // Success comes out of the asset update and the refusal out of the loader update after it, so
  // the first request's events come before the second's failure.
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"update", "success", "failure"}));
  EXPECT_EQ(events.at(1).userData, first);
  EXPECT_EQ(events.at(2).userData, second);
  EXPECT_EQ(events.at(2).detail, "Scene '" + kMenu + "' is already being loaded.");

  events.clear();
  // The scene is now loaded and no longer loading, which gives a different message. The refusal
  // again waits for the next frame.
  EXPECT_FALSE(loader.LoadScene(kMenu));
  Frame();
  ASSERT_EQ(Kinds(), std::vector<std::string>{"failure"});
  EXPECT_EQ(events.at(0).detail, "Scene '" + kMenu + "' is already loaded.");
  EXPECT_EQ(world.Roots().size(), 1u) << "the scene is not there twice";
}

TEST_F(SceneLoaderTest, BrokenOrMissingScenesFailAndLeaveNothingBehind) {
  struct Case {
    std::string name;
    std::string text;  // empty: no file
    std::string expected;
  };
  // The last two cases meet different limits. 15000 levels already nest too deeply as JSON, while
  // kMaxTemplateDepth + 1 levels get past that check and are refused for their depth of children.
  const std::vector<Case> cases = {
      {"Assets/GameMain/Scenes/Missing.scene.json", "", "NotExist"},
      {"Assets/GameMain/Scenes/Garbled.scene.json", "{\"roots\": [", "not valid JSON"},
      {"Assets/GameMain/Scenes/NoRoots.scene.json", "{\"nodes\": []}",
       "a scene needs an array 'roots'"},
      {"Assets/GameMain/Scenes/Unknown.scene.json",
       R"({"roots": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "unknown component type 'Nope'"},
      {"Assets/GameMain/Scenes/BadTemplate.scene.json",
       R"({"roots": [{"name": "A", "template": 3}]})", "field 'template'"},
      {"../Outside.scene.json", "", "not a path inside the assets"},
      {"Assets/GameMain/Scenes/Deep.scene.json", NestedScene(15000),
       "Can not read scene 'Assets/GameMain/Scenes/Deep.scene.json': the JSON nests deeper "
       "than " +
           std::to_string(kMaxTemplateJsonDepth) + " levels"},
      {"Assets/GameMain/Scenes/Deeper.scene.json", NestedScene(kMaxTemplateDepth + 1),
       "nests deeper than " + std::to_string(kMaxTemplateDepth) + " levels of children"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    if (!c.text.empty()) Write(c.name, c.text);
    // Even a missing file or a path outside the assets is accepted here. The call returns false
    // for scenes already loaded or loading, and bad content shows up later as a failure event.
    ASSERT_TRUE(loader.LoadScene(c.name));
    Frame();
    // A scene file that fails by itself sends no progress first, so the failure stands alone.
    ASSERT_EQ(Kinds(), std::vector<std::string>{"failure"});
    EXPECT_NE(events.at(0).detail.find(c.expected), std::string::npos) << events.at(0).detail;
    EXPECT_FALSE(loader.SceneIsLoading(c.name));
    EXPECT_FALSE(loader.SceneIsLoaded(c.name));
  }
  EXPECT_TRUE(world.Roots().empty());
  // A scene that failed can be asked for again once its file is mended.
  Write("Assets/GameMain/Scenes/Garbled.scene.json", kMenuScene);
  // Clearing the asset loader between the rewrite and the new request keeps anything it held from
  // the broken file from answering for the mended one.
  assets.UnloadAll();
  EXPECT_TRUE(loader.LoadScene("Assets/GameMain/Scenes/Garbled.scene.json"));
  Frame();
  EXPECT_NE(world.Find("Garbled/Light"), nullptr);
}

TEST_F(SceneLoaderTest, TemplatesNamedByNodesAreDependenciesCopiedUnderTheirNodes) {
  Write(kBus, R"({"name": "Bus", "children": [{"name": "Door", "rotation": [0, -90, 0]}]})");
  Write(kLamp, R"({"name": "Lamp", "components": [{"type": "Marker", "label": "lamp"}]})");
  // The raw string is closed and reopened around each asset name to splice it in. Lamp is named by
  // two nodes and Bus by one, nested a level deeper.
  Write(kGame, R"({"roots": [
    {"name": "Road", "template": ")" +
                   kLamp + R"(", "children": [
      {"name": "Parking", "position": [0, 0, 3], "template": ")" +
                   kBus + R"("}]},
    {"name": "Corner", "template": ")" +
                   kLamp + R"("}
  ]})");
  auto tag = std::make_shared<Tag>();
  ASSERT_TRUE(loader.LoadScene(kGame, tag));
  Frame();  // the scene file arrives and asks for its two templates
  EXPECT_EQ(Kinds(), std::vector<std::string>{"update"});
  // One of three files is in: the scene, Lamp and Bus, with Lamp counted once although two nodes
  // name it. 1/3 prints as 0.333333 and is cut to 0.33.
  EXPECT_EQ(events.at(0).detail, "0.33");
  Frame();  // both templates arrive
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"update", "dependency", "update", "dependency",
                                               "update", "success"}));
  // Dependency counts leave out the scene file, so the total is 2 here while progress divides by
  // 3. After Lamp that gives 1/2 and 0.66.
  EXPECT_EQ(events.at(1).detail, kLamp + " 1/2");
  EXPECT_EQ(events.at(2).detail, "0.66");
  EXPECT_EQ(events.at(3).detail, kBus + " 2/2");
  EXPECT_EQ(events.at(4).detail, "1.00");
  for (const Event& e : events) EXPECT_EQ(e.userData, tag);

  GameObject* road = world.Find("Game/Road");
  ASSERT_NE(road, nullptr);
  ASSERT_EQ(road->GetTransform().ChildCount(), 2);
  EXPECT_EQ(road->GetTransform().GetChild(0)->GetGameObject().Name(), "Lamp")
      << "the copy comes first";
  EXPECT_EQ(road->GetTransform().GetChild(1)->GetGameObject().Name(), "Parking");
  // A template's own root becomes a child of the node that names it, so the path runs through both
  // Parking and Bus.
  GameObject* door = world.Find("Game/Road/Parking/Bus/Door");
  ASSERT_NE(door, nullptr);
  // Parking alone has a position, z = 3, and the door inherits it through Bus. The door's own
  // rotation does not move it.
  EXPECT_NEAR(door->GetTransform().Position().z, 3.0f, 1e-5f);
  EXPECT_NE(world.Find("Game/Corner/Lamp"), nullptr);
  // The Lamp copies under Road and Corner carry one Marker each, which makes two.
  auto markers = world.Find("Game")->GetComponentsInChildren<Marker>();
  EXPECT_EQ(markers.size(), 2u) << "each node gets its own copy";
}

// One dependency has no file and the other exists but is not accepted as a template. Both must
// fail the whole scene and name the culprit.
TEST_F(SceneLoaderTest, ADependencyThatFailsOrIsNoTemplateFailsTheScene) {
  Write("Assets/GameMain/Entities/Notes.json", "{}");
  for (const std::string& dependency :
       {std::string("Assets/GameMain/Entities/Missing.template.json"),
        std::string("Assets/GameMain/Entities/Notes.json")}) {
    SCOPED_TRACE(dependency);
    events.clear();
    Write(kGame, R"({"roots": [{"name": "Thing", "template": ")" + dependency + R"("}]})");
    // Both rounds write a different scene under the same asset name, so what the asset loader kept
    // from the first round has to go.
    assets.UnloadAll();
    ASSERT_TRUE(loader.LoadScene(kGame));
    Frame();
    // The first frame brings in the scene file and its update event; the dependency it asks for
    // fails in this second one.
    Frame();
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"update", "failure"}));
    EXPECT_NE(events.at(1).detail.find(dependency), std::string::npos) << events.at(1).detail;
    EXPECT_FALSE(loader.SceneIsLoaded(kGame));
    EXPECT_EQ(world.Find("Game"), nullptr);
  }
}

TEST_F(SceneLoaderTest, UnloadDestroysTheSceneAndLetsItLoadAgain) {
  Write(kMenu, kMenuScene);
  Write(kGame, R"({"roots": [{"name": "Bus"}]})");
  loader.LoadScene(kMenu);
  loader.LoadScene(kGame);
  EXPECT_FALSE(loader.UnloadScene(kGame)) << "a scene still loading is not unloaded";
  Frame();
  // Names come back in the order in which the scenes were loaded.
  EXPECT_EQ(loader.GetLoadedSceneAssetNames(), (std::vector<std::string>{kMenu, kGame}));

  ASSERT_TRUE(loader.UnloadScene(kMenu));
  EXPECT_FALSE(loader.SceneIsLoaded(kMenu));
  EXPECT_EQ(world.Find("Menu"), nullptr) << "a destroyed root is no longer found";
  // The unloaded root is already hidden from Find, but it leaves the list of roots when the frame
  // flushes destroyed objects.
  Frame();
  ASSERT_EQ(world.Roots().size(), 1u);
  EXPECT_EQ(world.Roots()[0]->Name(), "Game");
  EXPECT_FALSE(loader.UnloadScene(kMenu));

  events.clear();
  ASSERT_TRUE(loader.LoadScene(kMenu));
  Frame();
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"update", "success"}));
  EXPECT_NE(world.Find("Menu/Main Camera"), nullptr);
}

TEST(SceneLoaderLogging, FailuresWithoutACallbackAreLoggedAsErrors) {
  test_support::TempDir dir;
  ComponentRegistry registry;
  AssetLoader assets(dir.Path());
  World world;
  SceneLoader loader(world, assets, registry);
  CapturingLogSink log;
  loader.LoadScene("Assets/GameMain/Scenes/Nowhere.scene.json");
  // A failed load is reported from the asset update itself, so this test needs no loader.Update(),
  // unlike a refused duplicate.
  assets.Update(1);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "Nowhere.scene.json"));
}

TEST(SceneLoaderLifetime, LoadsFinishingAfterTheLoaderIsGoneAreDropped) {
  test_support::TempDir dir;
  test_support::WriteFile(dir.Path() / kMenu, kMenuScene);
  ComponentRegistry registry;
  AssetLoader assets(dir.Path());
  assets.RegisterDefaultImporters(registry);
  World world;
  {
    SceneLoader loader(world, assets, registry);
    ASSERT_TRUE(loader.LoadScene(kMenu));
  }
  // The request outlives the loader that made it. Finishing it now must neither reach the
  // destroyed loader nor add objects to the world.
  assets.Update(1);
  EXPECT_TRUE(world.Roots().empty());
}

TEST(SceneLoaderNames, RootObjectIsTheFileNameWithoutItsExtension) {
  // Both ".scene.json" and a bare ".json" are taken off along with the folders. Spaces stay, and a
  // name with neither folder nor extension comes back as it is.
  EXPECT_EQ(SceneLoader::SceneObjectName("Assets/GameMain/Scenes/Game.scene.json"), "Game");
  EXPECT_EQ(SceneLoader::SceneObjectName("Assets/GameMain/Scenes/Level Two.json"), "Level Two");
  EXPECT_EQ(SceneLoader::SceneObjectName("Plain"), "Plain");
}
