#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/framework/event/EventArgsOf.h"
#include "platform/framework/event/GameEventArgs.h"

namespace platform {

// Events through which the framework reports finished loads on the event bus. Each
// carries the user data of the request, so that a receiver can act only on its own.

/// The packaged resources are ready.
class ResourceInitCompleteEventArgs final : public EventArgsOf<ResourceInitCompleteEventArgs> {};

/// A config or a data table finished loading.
class LoadAssetResultEventArgs : public GameEventArgs {
 public:
  std::string Name;       ///< config or table name
  std::string AssetName;  ///< the asset path
  float Duration = 0.0f;
  std::string ErrorMessage;
  UserData RequestData;
  void ClearPayload() {
    Name.clear();
    AssetName.clear();
    Duration = 0.0f;
    ErrorMessage.clear();
    RequestData.reset();
  }
};

class LoadConfigSuccessEventArgs final
    : public EventArgsOf<LoadConfigSuccessEventArgs, LoadAssetResultEventArgs> {};
class LoadConfigFailureEventArgs final
    : public EventArgsOf<LoadConfigFailureEventArgs, LoadAssetResultEventArgs> {};
class LoadDataTableSuccessEventArgs final
    : public EventArgsOf<LoadDataTableSuccessEventArgs, LoadAssetResultEventArgs> {};
class LoadDataTableFailureEventArgs final
    : public EventArgsOf<LoadDataTableFailureEventArgs, LoadAssetResultEventArgs> {};

/// Scene loading: success, failure, progress and dependency assets.
class LoadSceneEventArgs : public GameEventArgs {
 public:
  std::string SceneAssetName;
  float Duration = 0.0f;
  float Progress = 0.0f;
  std::string ErrorMessage;
  std::string DependencyAssetName;
  int LoadedCount = 0;
  int TotalCount = 0;
  UserData RequestData;
  void ClearPayload() {
    SceneAssetName.clear();
    Duration = Progress = 0.0f;
    ErrorMessage.clear();
    DependencyAssetName.clear();
    LoadedCount = TotalCount = 0;
    RequestData.reset();
  }
};

class LoadSceneSuccessEventArgs final
    : public EventArgsOf<LoadSceneSuccessEventArgs, LoadSceneEventArgs> {};
class LoadSceneFailureEventArgs final
    : public EventArgsOf<LoadSceneFailureEventArgs, LoadSceneEventArgs> {};
class LoadSceneUpdateEventArgs final
    : public EventArgsOf<LoadSceneUpdateEventArgs, LoadSceneEventArgs> {};
class LoadSceneDependencyAssetEventArgs final
    : public EventArgsOf<LoadSceneDependencyAssetEventArgs, LoadSceneEventArgs> {};

}  // namespace platform
