#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RoutineRunner.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace platform {

/// The parts of a frame, in the order Engine::Tick runs them.
enum class FramePhase {
  Input,       ///< backend events → pointer state (the engine does this itself first)
  FixedStep,   ///< physics steps
  Update,      ///< framework update (loads, events, procedure, entities, forms), then components
  LateUpdate,  ///< after the routines: tweens
  UiDispatch,  ///< canvas pointer dispatch
  Render,      ///< drawing (no system registered headless)
  EndOfFrame,  ///< after the end-of-frame routine waits: settings flush and the like
};

using SystemId = std::uint64_t;

/// One frame of the game, and the facilities every frame needs: clock, pointer, screen,
/// routines and the live scene. Tick never blocks: the desktop loop, the browser's
/// animation frame and the headless runner all call it once per frame.
class Engine {
 public:
  using System = std::function<void(const FrameClock&)>;

  explicit Engine(std::unique_ptr<Backend> backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame that lasted realDeltaSeconds.
  void Tick(float realDeltaSeconds);

  /// Adds a system to a phase; systems of one phase run in the order added.
  SystemId AddSystem(FramePhase phase, System system);
  void RemoveSystem(SystemId id);

  FrameClock& Clock() { return m_Clock; }
  const FrameClock& Clock() const { return m_Clock; }
  Input& GetInput() { return m_Input; }
  Screen& GetScreen() { return m_Screen; }
  RoutineRunner& Routines() { return m_Routines; }
  World& GetWorld() { return *m_World; }
  ComponentRegistry& Components() { return m_Components; }
  Backend& GetBackend() { return *m_Backend; }
  bool QuitRequested() const { return m_Backend->QuitRequested(); }
  /// Wall-clock seconds the last Tick worked, the wait in Present left out: what a frame's
  /// optional work (the hint's search in the browser) measures its share against.
  double LastTickWorkSeconds() const { return m_LastTickWorkSeconds; }

 private:
  struct Entry {
    SystemId id;
    FramePhase phase;
    System system;
  };
  void RunPhase(FramePhase phase);

  std::unique_ptr<Backend> m_Backend;
  FrameClock m_Clock;
  Input m_Input;
  Screen m_Screen;
  RoutineRunner m_Routines;
  ComponentRegistry m_Components;
  std::unique_ptr<World> m_World;
  std::vector<Entry> m_Systems;
  SystemId m_NextSystemId = 1;
  double m_LastTickWorkSeconds = 0.0;
};

}  // namespace platform
