#pragma once

#include "platform/engine/Engine.h"

namespace platform {

class Renderer;

/// Adds the Render-phase system that draws the engine's world from its main camera each
/// frame, over the engine's screen. Systems added to the Render phase later (the canvas)
/// draw on top. The renderer must outlive the system: remove it first.
SystemId AddSceneRenderSystem(Engine& engine, Renderer& renderer);

}  // namespace platform
