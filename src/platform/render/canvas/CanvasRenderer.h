#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/render/canvas/CanvasFonts.h"
#include "platform/render/canvas/CanvasGeometry.h"
#include "platform/render/canvas/SpriteTextures.h"

namespace platform {

class AssetLoader;
class Renderer;
class UiImage;
class UiText;
class World;
struct CanvasGraphicEntry;

/// What the last canvas pass drew.
struct CanvasDrawStats {
  int images = 0;
  int texts = 0;
  int glyphs = 0;
  int drawCalls = 0;
};

/// Draws the UI canvases of a world over the scene: every active graphic back to front
/// as CollectCanvasGraphics orders them (sorting orders, hierarchy, canvas-group alpha,
/// mask clipping), images with their sprites and fills, texts in the canvas fonts.
/// Works on the GL thread of the renderer, which must outlive it.
class CanvasRenderer {
 public:
  CanvasRenderer(Renderer& renderer, AssetLoader& assets, CanvasFontFiles fonts = {});
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  /// Draws the canvases into a viewport of the given size in pixels (the screen).
  void Draw(const World& world, Vec2 viewport);

  const CanvasDrawStats& LastStats() const { return m_Stats; }
  SpriteTextures& Sprites() { return m_Sprites; }
  CanvasFonts& Fonts() { return m_Fonts; }

 private:
  void DrawImage(const UiImage& image, const CanvasGraphicEntry& entry, const CanvasRect& visible);
  void DrawText(const UiText& text, const CanvasGraphicEntry& entry, const CanvasRect& visible);
  /// Moves a shape in local space onto the screen, clips it and queues it.
  void Emit(const canvas::CanvasPolygon& local, const CanvasGraphicEntry& entry,
            const CanvasRect& visible, const Texture* texture, const Vec4& color);

  Renderer& m_Renderer;
  SpriteTextures m_Sprites;
  CanvasFonts m_Fonts;
  CanvasDrawStats m_Stats;
  std::vector<canvas::CanvasPolygon> m_Scratch;
};

/// Adds the Render-phase system that draws the engine's canvases each frame over the
/// engine's screen; add it after the scene's render system. The canvas renderer must
/// outlive the system: remove it first.
SystemId AddCanvasRenderSystem(Engine& engine, CanvasRenderer& canvas);

/// True for texts that read as numbers (coins, hearts, a timer, "1.5k"): the canvas
/// draws them in the bold face.
bool LooksNumeric(std::string_view text);

}  // namespace platform
