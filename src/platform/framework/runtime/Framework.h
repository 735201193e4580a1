#pragma once

#include <filesystem>
#include <memory>

#include "platform/canvas/UiEventSystem.h"
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/event/ReferencePool.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/localization/Localization.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/sceneloader/SceneLoader.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "platform/framework/sound/AudioDevice.h"
#include "platform/framework/sound/SoundPlayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"

namespace platform {

/// What a framework is made from. Missing parts get their headless defaults, except the
/// audio device, which every program gives.
struct FrameworkOptions {
  /// The folder that holds Assets/ (asset names are relative to it).
  std::filesystem::path assetRoot;
  /// The player's settings file.
  std::filesystem::path settingsPath;
  std::unique_ptr<Backend> backend;          ///< default: headless 1080 × 1920
  std::unique_ptr<AudioDevice> audioDevice;  ///< required (Framework throws without one)
  std::unique_ptr<WallClock> wallClock;      ///< default: the system's local clock
  /// The system language; unset reads it from the environment.
  std::optional<Language> systemLanguage;
};

/// Every engine and framework facility, created in dependency order and wired into the
/// frame: physics in the fixed step; in the update the asset loads complete, the event
/// bus delivers, the procedure, entities and forms update, then sounds; tweens after the
/// routines; canvas pointer dispatch after that; the settings reach the disk at the end
/// of the frame. Loads that finish report on the event bus (FrameworkEvents.h).
class Framework {
 public:
  explicit Framework(FrameworkOptions options);
  ~Framework();
  Framework(const Framework&) = delete;
  Framework& operator=(const Framework&) = delete;

  /// One frame of realDeltaSeconds.
  void Tick(float realDeltaSeconds) { m_Engine->Tick(realDeltaSeconds); }

  Engine& GetEngine() { return *m_Engine; }
  AssetLoader& Resource() { return *m_Resource; }
  ReferencePool& Pool() { return *m_Pool; }
  EventBus& Event() { return *m_Event; }
  ProcedureManager& Procedure() { return *m_Procedure; }
  EntityManager& Entity() { return *m_Entity; }
  FormManager& UI() { return *m_UI; }
  JsonSettingsStore& Setting() { return *m_Setting; }
  /// What loading the settings file found at start-up (a damaged save restored, ...).
  const SettingsLoadReport& SettingsLoad() const { return m_SettingsLoad; }
  ConfigStore& Config() { return *m_Config; }
  DataTableStore& DataTable() { return *m_DataTable; }
  SceneLoader& Scene() { return *m_Scene; }
  SoundPlayer& Sound() { return *m_Sound; }
  AudioDevice& Audio() { return *m_Audio; }
  Localization& GetLocalization() { return *m_Localization; }
  TweenManager& Tween() { return *m_Tween; }
  PhysicsWorld& Physics() { return *m_Physics; }
  WallClock& GetWallClock() { return *m_WallClock; }
  /// Canvas pointer dispatch (hover, press, release, click, drag) of every form.
  UiEventSystem& UiEvents() { return *m_UiEvents; }

  /// Runs after the framework's own update in every frame (the game's per-frame components).
  void AddUpdateHook(std::function<void(float elapseSeconds, float realElapseSeconds)> hook);

 private:
  void WireLoadEvents();
  void UpdateFramework(const FrameClock& clock);

  std::unique_ptr<Engine> m_Engine;
  std::unique_ptr<WallClock> m_WallClock;
  std::unique_ptr<AssetLoader> m_Resource;
  std::unique_ptr<ReferencePool> m_Pool;
  std::unique_ptr<EventBus> m_Event;
  std::unique_ptr<ProcedureManager> m_Procedure;
  std::unique_ptr<JsonSettingsStore> m_Setting;
  SettingsLoadReport m_SettingsLoad;
  std::unique_ptr<ConfigStore> m_Config;
  std::unique_ptr<DataTableStore> m_DataTable;
  std::unique_ptr<Localization> m_Localization;
  std::unique_ptr<AudioDevice> m_Audio;
  std::unique_ptr<SoundPlayer> m_Sound;
  std::unique_ptr<EntityManager> m_Entity;
  std::unique_ptr<FormManager> m_UI;
  std::unique_ptr<SceneLoader> m_Scene;
  std::unique_ptr<TweenManager> m_Tween;
  std::unique_ptr<PhysicsWorld> m_Physics;
  std::unique_ptr<UiEventSystem> m_UiEvents;
  std::vector<std::function<void(float, float)>> m_UpdateHooks;
};

}  // namespace platform
