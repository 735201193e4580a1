#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/framework/event/GameEventArgs.h"

namespace platform {

// Events through which the framework reports finished loads on the event bus. Each
// carries the user data of the request, so that a receiver can act only on its own.

#define SEATSHUFFLE_FRAMEWORK_EVENT(Name)                     \
  static int EventId() { return EventIdOf<Name>(); }          \
  int Id() const override { return EventId(); }

/// The packaged resources are ready.
class ResourceInitCompleteEventArgs final : public GameEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(ResourceInitCompleteEventArgs)
  void Clear() override {}
};

/// A config or a data table finished loading.
class LoadAssetResultEventArgs : public GameEventArgs {
 public:
  std::string Name;       ///< config or table name
  std::string AssetName;  ///< the asset path
  float Duration = 0.0f;
  std::string ErrorMessage;
  UserData RequestData;
  void Clear() override {
    Name.clear();
    AssetName.clear();
    Duration = 0.0f;
    ErrorMessage.clear();
    RequestData.reset();
  }
};

class LoadConfigSuccessEventArgs final : public LoadAssetResultEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadConfigSuccessEventArgs)
};
class LoadConfigFailureEventArgs final : public LoadAssetResultEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadConfigFailureEventArgs)
};
class LoadDataTableSuccessEventArgs final : public LoadAssetResultEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadDataTableSuccessEventArgs)
};
class LoadDataTableFailureEventArgs final : public LoadAssetResultEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadDataTableFailureEventArgs)
};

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
  void Clear() override {
    SceneAssetName.clear();
    Duration = Progress = 0.0f;
    ErrorMessage.clear();
    DependencyAssetName.clear();
    LoadedCount = TotalCount = 0;
    RequestData.reset();
  }
};

class LoadSceneSuccessEventArgs final : public LoadSceneEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadSceneSuccessEventArgs)
};
class LoadSceneFailureEventArgs final : public LoadSceneEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadSceneFailureEventArgs)
};
class LoadSceneUpdateEventArgs final : public LoadSceneEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadSceneUpdateEventArgs)
};
class LoadSceneDependencyAssetEventArgs final : public LoadSceneEventArgs {
 public:
  SEATSHUFFLE_FRAMEWORK_EVENT(LoadSceneDependencyAssetEventArgs)
};

#undef SEATSHUFFLE_FRAMEWORK_EVENT

}  // namespace platform
