#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Haptics.h"
#include "platform/framework/runtime/Framework.h"

namespace game {

class BuiltinDataComponent;
class HeartCompoment;
class LevelComponent;

/// Everything a run of the game is made from; what is left unset gets the headless
/// default.
struct GameAppOptions {
  /// The folder holding Assets/ (the repository root in development).
  std::filesystem::path assetRoot;
  std::filesystem::path settingsPath;
  std::unique_ptr<platform::Backend> backend;
  std::unique_ptr<platform::AudioDevice> audioDevice;  ///< required: the sound output
  std::unique_ptr<platform::HapticsDevice> haptics;    ///< default: the recording device
  std::unique_ptr<platform::WallClock> wallClock;
  std::optional<platform::Language> systemLanguage;
  /// The device model string matched against the device table ("" for none).
  std::string deviceModel;
  /// Overrides the shipped test start level when set (a command-line --level).
  std::optional<int> testLevelNum;
};

/// The composition root: creates every facility and the game's three components, names
/// the layers, registers the row classes, entity groups, UI groups, sound groups, form
/// logics and procedures, installs GameEntry's access points and starts the launch
/// procedure. One per run (tests make one each); the frame is Tick.
class GameApp {
 public:
  explicit GameApp(GameAppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// One frame of realDeltaSeconds.
  void Tick(float realDeltaSeconds);

  platform::Framework& Framework() { return *m_Framework; }
  LevelComponent& Level() { return *m_Level; }
  HeartCompoment& Heart() { return *m_Heart; }
  platform::HapticsDevice& Haptics() { return *m_Haptics; }

  /// The name of the running procedure ("ProcedureMain"), or "". For names from outside
  /// the code; code asks Framework().Procedure().IsCurrent<T>().
  std::string_view CurrentProcedureName() const;
  /// A load error that keeps the game from going on (a table, the config or a scene that
  /// failed), or "" while there is none. The game never retries; runners report it.
  std::string BlockingLoadError() const;

 private:
  std::unique_ptr<platform::HapticsDevice> m_Haptics;
  std::unique_ptr<platform::Framework> m_Framework;
  std::unique_ptr<BuiltinDataComponent> m_BuiltinData;
  std::unique_ptr<LevelComponent> m_Level;
  std::unique_ptr<HeartCompoment> m_Heart;
};

}  // namespace game
