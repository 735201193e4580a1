#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>

namespace platform {

Engine::Engine(std::unique_ptr<Backend> backend)
    : m_Backend(std::move(backend)), m_World(std::make_unique<World>()) {}

Engine::~Engine() {
  // Routines may point into scene objects; drop them before the scene goes.
  m_Routines.StopEverything();
  m_World.reset();
}

SystemId Engine::AddSystem(FramePhase phase, System system) {
  const SystemId id = m_NextSystemId++;
  m_Systems.push_back({id, phase, std::move(system)});
  return id;
}

void Engine::RemoveSystem(SystemId id) {
  std::erase_if(m_Systems, [id](const Entry& entry) { return entry.id == id; });
}

void Engine::RunPhase(FramePhase phase) {
  // By index: a system may add another (it then runs from the next frame on).
  const std::size_t count = m_Systems.size();
  for (std::size_t i = 0; i < count && i < m_Systems.size(); ++i) {
    if (m_Systems[i].phase != phase) continue;
    auto system = m_Systems[i].system;  // a copy: the system may remove itself
    system(m_Clock);
  }
}

void Engine::Tick(float realDeltaSeconds) {
  using WorkClock = std::chrono::steady_clock;
  const WorkClock::time_point started = WorkClock::now();
  m_Clock.BeginFrame(realDeltaSeconds);
  m_Input.BeginFrame();
  m_Backend->PollEvents(m_Input, m_Screen);
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::FixedStep);
  RunPhase(FramePhase::Update);
  m_World->Update(m_Clock.DeltaTime());
  m_Routines.Update(m_Clock.FrameCount(), m_Clock.DeltaTime());
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::UiDispatch);
  RunPhase(FramePhase::Render);
  const WorkClock::time_point presenting = WorkClock::now();
  m_Backend->Present();
  const WorkClock::time_point presented = WorkClock::now();
  m_Routines.EndOfFrame();
  RunPhase(FramePhase::EndOfFrame);
  m_World->FlushDestroyed();
  m_LastTickWorkSeconds =
      std::chrono::duration<double>((presenting - started) + (WorkClock::now() - presented))
          .count();
}

}  // namespace platform
