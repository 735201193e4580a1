#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace platform {

/// Loads scenes into the world. A scene file ("….scene.json") is {"roots": [node, …]}
/// in the template format; a node may also name an object template,
/// "template": "Assets/….template.json", whose copy becomes that node's first child
/// (those templates are the scene's dependency assets). A loaded scene lives under one
/// world root object named after the file ("Game" for ".../Game.scene.json"), made when
/// everything has arrived. Results come through the callbacks, always on a later frame,
/// each with the user data of its request. World, loader and registry must outlive it.
class SceneLoader {
 public:
  using SuccessCallback = std::function<void(const std::string& sceneAssetName,
                                             float durationSeconds, const UserData& userData)>;
  using FailureCallback =
      std::function<void(const std::string& sceneAssetName, const std::string& errorMessage,
                         const UserData& userData)>;
  using UpdateCallback = std::function<void(const std::string& sceneAssetName, float progress,
                                            const UserData& userData)>;
  using DependencyAssetCallback =
      std::function<void(const std::string& sceneAssetName, const std::string& dependencyAssetName,
                         int loadedCount, int totalCount, const UserData& userData)>;

  SceneLoader(World& world, AssetLoader& assets, const ComponentRegistry& components);
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  /// Starts loading. False when the name is empty or the scene is loaded or loading
  /// already; the failure callback then tells why at the next Update.
  bool LoadScene(const std::string& sceneAssetName, UserData userData = {});
  /// Destroys a loaded scene (its objects leave the world at the end of the frame).
  /// False, with a warning, for a scene that is not loaded (a loading one included).
  bool UnloadScene(const std::string& sceneAssetName);

  /// In the order they finished loading.
  std::vector<std::string> GetLoadedSceneAssetNames() const;
  std::vector<std::string> GetLoadingSceneAssetNames() const;
  bool SceneIsLoading(const std::string& sceneAssetName) const;
  bool SceneIsLoaded(const std::string& sceneAssetName) const;
  /// The world object holding a loaded scene, or nullptr.
  GameObject* GetSceneRoot(const std::string& sceneAssetName) const;
  /// The root object's name for a scene asset: the file name without its extension.
  static std::string SceneObjectName(const std::string& sceneAssetName);

  /// Once a frame in the framework update: reports refused requests.
  void Update();

  void SetLoadSceneSuccessCallback(SuccessCallback callback) { m_OnSuccess = std::move(callback); }
  /// Without a failure callback, failures are logged as errors.
  void SetLoadSceneFailureCallback(FailureCallback callback) { m_OnFailure = std::move(callback); }
  /// Progress 0..1: the scene file and each dependency asset are one step each.
  void SetLoadSceneUpdateCallback(UpdateCallback callback) { m_OnUpdate = std::move(callback); }
  void SetLoadSceneDependencyAssetCallback(DependencyAssetCallback callback) {
    m_OnDependency = std::move(callback);
  }

 private:
  struct Loading {
    std::uint64_t attempt = 0;  ///< tells the callbacks of an earlier try of the same scene apart
    UserData userData;
    std::chrono::steady_clock::time_point started;
    std::vector<std::unique_ptr<GameObject>>
        roots;  ///< read from the scene file, not yet in the world
    std::shared_ptr<const nlohmann::json>
        document;  ///< the scene file, for the template references
    std::vector<std::string> dependencies;
    std::map<std::string, std::shared_ptr<const TemplateAsset>, std::less<>> templates;
  };
  struct Refusal {
    std::string sceneAssetName;
    std::string message;
    UserData userData;
  };

  /// The load of that scene if it is still the given attempt, else nullptr.
  Loading* Find(const std::string& sceneAssetName, std::uint64_t attempt);
  void OnSceneText(const std::string& sceneAssetName, std::uint64_t attempt,
                   const std::shared_ptr<const AssetObject>& asset);
  void OnDependency(const std::string& sceneAssetName, std::uint64_t attempt,
                    const std::string& dependency, const std::shared_ptr<const AssetObject>& asset);
  /// Builds the scene once every asset is in.
  void Finish(const std::string& sceneAssetName);
  void Fail(const std::string& sceneAssetName, std::uint64_t attempt, const std::string& message);
  void ReportFailure(const std::string& sceneAssetName, const std::string& message,
                     const UserData& userData);
  void ReportProgress(const std::string& sceneAssetName, const Loading& loading);

  World& m_World;
  AssetLoader& m_Assets;
  const ComponentRegistry& m_Components;
  std::map<std::string, Loading, std::less<>> m_Loading;
  std::vector<std::pair<std::string, GameObjectRef>> m_Loaded;
  std::vector<Refusal> m_Refusals;
  std::uint64_t m_NextAttempt = 1;
  SuccessCallback m_OnSuccess;
  FailureCallback m_OnFailure;
  UpdateCallback m_OnUpdate;
  DependencyAssetCallback m_OnDependency;
  /// Load callbacks hold it weakly, so loads finishing after the loader is gone are dropped.
  std::shared_ptr<SceneLoader*> m_Alive = std::make_shared<SceneLoader*>(this);
};

}  // namespace platform
