/*
 * Registers a render-phase callback that holds the engine and renderer by reference and draws the
 * engine's world.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Renderer.h"

namespace platform {

SystemId AddSceneRenderSystem(Engine& engine, Renderer& renderer) {
  return engine.AddSystem(FramePhase::Render, [&engine, &renderer](const FrameClock&) {
    renderer.RenderWorld(engine.GetWorld(), engine.GetScreen());
  });
}

}  // namespace platform
