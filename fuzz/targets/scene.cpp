// The scene loader: any bytes as a *.scene.json, loaded into a world the way the game
// loads its scenes, with the templates it names coming from the shipped assets.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/sceneloader/SceneLoader.h"
#include "platform/scene/World.h"
#include "support/FuzzSupport.h"
#include "support/GameComponents.h"

namespace {

constexpr const char* kSceneName = "Fuzz.scene.json";

/// An asset root holding the input next to the shipped Assets/ folder (a link to it).
const std::filesystem::path& AssetRoot() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path made = fuzz::ScratchDir() / "scene-root";
    std::filesystem::create_directories(made);
    std::error_code ec;
    std::filesystem::create_directory_symlink(fuzz::SourceRoot() / "Assets", made / "Assets", ec);
    return made;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  const platform::ComponentRegistry& components = fuzz::GameComponents();
  fuzz::WriteFileOrDie(AssetRoot() / kSceneName, fuzz::AsText(data, size));

  platform::World world;
  platform::AssetLoader assets(AssetRoot());
  assets.RegisterDefaultImporters(components);
  platform::SceneLoader scenes(world, assets, components);
  scenes.SetLoadSceneFailureCallback(
      [](const std::string&, const std::string&, const platform::UserData&) {});
  scenes.LoadScene(kSceneName);
  // The scene file arrives in one frame, the templates it names in the next.
  for (std::uint64_t frame = 1; frame <= 4 && scenes.SceneIsLoading(kSceneName); ++frame) {
    assets.Update(frame);
    scenes.Update();
  }
  if (scenes.SceneIsLoaded(kSceneName)) {
    scenes.UnloadScene(kSceneName);
    world.FlushDestroyed();
  }
  return 0;
}
