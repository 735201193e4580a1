/*
 * Builds the game services around one engine, runs them once a frame and takes them down in a
 * fixed order. The constructor creates each service after the ones it is handed by reference,
 * connects load results to the event bus, and adds the per-frame work to the engine's phases. In a
 * frame the asset loader goes first, so the callbacks of finished loads run before the procedure,
 * entities and forms are updated. The destructor first shuts down the game side, then detaches and
 * destroys the services that are tied to the engine.
 */
#include "platform/framework/runtime/Framework.h"

#include <stdexcept>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/framework/runtime/FrameworkEvents.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleSystem.h"

namespace platform {

// The options are taken by value because the backend, clock and audio device are moved out of them
// into the framework. A missing backend or clock gets a default; a missing audio device throws
// before anything has been built.
Framework::Framework(FrameworkOptions options) {
  if (!options.backend) options.backend = std::make_unique<HeadlessBackend>();
  // The sound output is the program's choice (the headless programs and the tests take the
  // recording HeadlessAudioDevice), so that a program which never uses it does not carry it.
  if (!options.audioDevice) throw std::invalid_argument("Framework: no audio device given");
  if (!options.wallClock) options.wallClock = std::make_unique<SystemWallClock>();

  m_Engine = std::make_unique<Engine>(std::move(options.backend));
  m_WallClock = std::move(options.wallClock);

  // Templates and scenes are read through this one registry, so the component types are put in
  // before any load can run. It belongs to the engine, and the asset loader keeps a pointer to it,
  // so the engine has to outlive the loader's use of it.
  ComponentRegistry& components = m_Engine->Components();
  components.Register<Camera>();
  components.Register<MeshRenderer>();
  components.Register<Animator>();
  components.Register<ParticleSystem>();
  Physics::RegisterComponents(components);
  FormManager::RegisterComponents(components);
  UiEventSystem::RegisterComponents(components);

  m_Resource = std::make_unique<AssetLoader>(options.assetRoot);
  m_Resource->RegisterDefaultImporters(components);
  // The pool comes before the bus that is built on it, and the load callbacks below take their
  // event objects from the same pool.
  m_Pool = std::make_unique<ReferencePool>();
  m_Event = std::make_unique<EventBus>(*m_Pool);
  m_Procedure = std::make_unique<ProcedureManager>();
  m_Setting = std::make_unique<JsonSettingsStore>(options.settingsPath);
  // A save that could not be read stays as it is: the store then refuses to save over it.
  m_SettingsLoad = m_Setting->Load();
  // Config, data tables, sounds, entities, forms and scenes all share the single asset loader, so
  // a file that several of them ask for by the same name is read and imported once while it stays
  // cached.
  m_Config = std::make_unique<ConfigStore>(*m_Resource);
  m_DataTable = std::make_unique<DataTableStore>(*m_Resource);
  m_Localization = options.systemLanguage ? std::make_unique<Localization>(*options.systemLanguage)
                                          : std::make_unique<Localization>();
  // The device has to be in its member before the sound player is given a reference to it.
  m_Audio = std::move(options.audioDevice);
  m_Sound = std::make_unique<SoundPlayer>(*m_Resource, *m_Audio);
  World& world = m_Engine->GetWorld();
  m_Entity = std::make_unique<EntityManager>(world, *m_Resource);
  m_UI = std::make_unique<FormManager>(world, *m_Resource);
  m_Scene = std::make_unique<SceneLoader>(world, *m_Resource, components);
  m_Tween = std::make_unique<TweenManager>();
  m_Physics = std::make_unique<PhysicsWorld>(world);
  m_UiEvents = std::make_unique<UiEventSystem>(*m_Engine);

  // The services exist by now and no frame has run yet, so no load can finish before its callbacks
  // are in place.
  WireLoadEvents();

  m_Physics->Attach(*m_Engine);
  m_Engine->AddSystem(FramePhase::Update,
                      [this](const FrameClock& clock) { UpdateFramework(clock); });
  m_Tween->Attach(*m_Engine);
  // Settings changed during a frame are flushed at its end, so game code need not ask for a save
  // after each change.
  m_Engine->AddSystem(FramePhase::EndOfFrame,
                      [this](const FrameClock&) { m_Setting->FlushIfDirty(); });
}

Framework::~Framework() {
  // Leave the game before the facilities it uses go, then the engine-bound services.
  m_Procedure->Shutdown();
  m_UI->Shutdown();
  m_Entity->Shutdown();
  // Catches settings changed by the shutdowns above, for which no further end of frame will come.
  m_Setting->FlushIfDirty();
  // Both were attached to the engine in the constructor and are detached while the engine still
  // exists.
  m_Tween->Detach();
  m_Physics->Detach();
  m_Physics.reset();
  m_UiEvents.reset();
  m_Tween.reset();
  // The scene loader, forms, entities and sound player were built on references to the world, the
  // asset loader or the audio device. They are destroyed here, ahead of those, instead of leaving
  // the order to the member declarations.
  m_Scene.reset();
  m_UI.reset();
  m_Entity.reset();
  m_Sound.reset();
  m_Event.reset();
}

// Hooks run in the order they were added, after all the services of the frame, and stay for the
// framework's lifetime.
void Framework::AddUpdateHook(std::function<void(float, float)> hook) {
  m_UpdateHooks.push_back(std::move(hook));
}

void Framework::UpdateFramework(const FrameClock& clock) {
  const float elapse = clock.DeltaTime();
  const float real = clock.RealDeltaTime();
  // The frame count becomes the loader's stamp for new requests, and it has to grow from call to
  // call: a request is completed only once the count has passed its stamp.
  m_Resource->Update(clock.FrameCount());
  m_Scene->Update();
  // The bus is updated after the loader and the scene loader, whose callbacks fire events, and
  // before the procedure.
  m_Event->Update();
  m_Procedure->Update(elapse, real);
  m_Entity->Update(elapse, real);
  m_UI->Update(elapse, real);
  // Sound is given only the real time, unlike the services above that get both times.
  m_Sound->Update(real);
  for (auto& hook : m_UpdateHooks) hook(elapse, real);
}

// Each callback takes an event object from the pool, copies the result into it and hands it to the
// bus; none of them releases it. The caller's user data goes along as RequestData, so a subscriber
// can tell which request an event answers.
void Framework::WireLoadEvents() {
  EventBus& events = *m_Event;
  // A generic lambda, since each event has its own argument type; the sender is null throughout.
  // The callbacks keep copies of it after this method returns, which works because the captured
  // reference is to the bus object owned by m_Event.
  auto fire = [&events](auto* args) { events.Fire(nullptr, args); };

  m_Config->SetLoadSuccessCallback([this, fire](const std::string& name, const std::string& asset,
                                                float duration, const UserData& userData) {
    auto* args = LoadConfigSuccessEventArgs::Create(*m_Pool);
    args->Name = name;
    args->AssetName = asset;
    args->Duration = duration;
    args->RequestData = userData;
    fire(args);
  });
  m_Config->SetLoadFailureCallback([this, fire](const std::string& name, const std::string& asset,
                                                const std::string& error,
                                                const UserData& userData) {
    auto* args = LoadConfigFailureEventArgs::Create(*m_Pool);
    args->Name = name;
    args->AssetName = asset;
    args->ErrorMessage = error;
    args->RequestData = userData;
    fire(args);
  });
  m_DataTable->SetLoadSuccessCallback([this, fire](const std::string& name,
                                                   const std::string& asset, float duration,
                                                   const UserData& userData) {
    auto* args = LoadDataTableSuccessEventArgs::Create(*m_Pool);
    args->Name = name;
    args->AssetName = asset;
    args->Duration = duration;
    args->RequestData = userData;
    fire(args);
  });
  m_DataTable->SetLoadFailureCallback(
      [this, fire](const std::string& name, const std::string& asset, const std::string& error,
                   const UserData& userData) {
        auto* args = LoadDataTableFailureEventArgs::Create(*m_Pool);
        args->Name = name;
        args->AssetName = asset;
        args->ErrorMessage = error;
        args->RequestData = userData;
        fire(args);
      });
  // Scene events carry only the asset name, as scenes are not given a separate name the way
  // configs and data tables are.
  m_Scene->SetLoadSceneSuccessCallback(
      [this, fire](const std::string& scene, float duration, const UserData& userData) {
        auto* args = LoadSceneSuccessEventArgs::Create(*m_Pool);
        args->SceneAssetName = scene;
        args->Duration = duration;
        args->RequestData = userData;
        fire(args);
      });
  m_Scene->SetLoadSceneFailureCallback(
      [this, fire](const std::string& scene, const std::string& error, const UserData& userData) {
        auto* args = LoadSceneFailureEventArgs::Create(*m_Pool);
        args->SceneAssetName = scene;
        args->ErrorMessage = error;
        args->RequestData = userData;
        fire(args);
      });
  m_Scene->SetLoadSceneUpdateCallback(
      [this, fire](const std::string& scene, float progress, const UserData& userData) {
        auto* args = LoadSceneUpdateEventArgs::Create(*m_Pool);
        args->SceneAssetName = scene;
        args->Progress = progress;
        args->RequestData = userData;
        fire(args);
      });
  // Reports one dependency of a scene together with the loaded and total counts, which are passed
  // on as received.
  m_Scene->SetLoadSceneDependencyAssetCallback(
      [this, fire](const std::string& scene, const std::string& dependency, int loaded, int total,
                   const UserData& userData) {
        auto* args = LoadSceneDependencyAssetEventArgs::Create(*m_Pool);
        args->SceneAssetName = scene;
        args->DependencyAssetName = dependency;
        args->LoadedCount = loaded;
        args->TotalCount = total;
        args->RequestData = userData;
        fire(args);
      });
}

}  // namespace platform
