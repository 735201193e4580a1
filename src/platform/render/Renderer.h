#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Image.h"
#include "platform/render/MeshFactory.h"

namespace platform {

class Camera;
class Screen;
class World;

/// The GL context's function lookup (SDL_GL_GetProcAddress).
using GlProcLoader = void* (*)(const char* name);

struct RendererOptions {
  /// True for an OpenGL ES 2 / WebGL 1 context, false for desktop GL 3.3 core.
  bool glEs = true;
  /// Stencil bits of the default framebuffer; with none, every surface takes shadows.
  int stencilBits = 0;
};

/// The light of the scene: a key light from the top left, a sky / ground ambient fill,
/// and the tint of the soft contact shadows.
struct SceneLighting {
  Vec3 directionToLight = glm::normalize(Vec3(-0.45f, 1.0f, 0.35f));
  // A face turned straight up shows its base colour (sky + key light add up to about 1).
  Vec3 keyColor{0.40f, 0.39f, 0.36f};
  Vec3 skyColor{0.64f, 0.65f, 0.68f};
  Vec3 groundColor{0.50f, 0.50f, 0.53f};
  Vec4 shadowColor{0.07f, 0.09f, 0.16f, 0.40f};
};

/// What the last frame drew.
struct RenderStats {
  int objects = 0;    ///< mesh renderers drawn
  int shadows = 0;    ///< contact shadows drawn
  int drawCalls = 0;  ///< scene draw calls (the canvas counts its own)
};

/// Draws the scene with OpenGL ES 2 / WebGL 1 and offers the 2D canvas batch. Everything
/// runs on the thread whose GL context is current; the renderer (and every texture and
/// font it made) must go before the context does.
class Renderer {
 public:
  /// Loads GL and builds the shaders; nullptr (logged) when the context lacks something.
  static std::unique_ptr<Renderer> Create(GlProcLoader loader, const RendererOptions& options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Clears and draws every visible mesh renderer of the world from its main camera over
  /// the whole screen, placed on its surface as the screen says (the side bars around a
  /// column are cleared to their own colour). Without a camera only the clear colour is drawn
  /// (warned once).
  void RenderWorld(const World& world, const Screen& screen);
  /// Builds the scene's shaders now rather than on the first frame with objects to draw
  /// (a quiet moment, such as a menu waiting for the player); false (logged) when they do
  /// not build.
  bool PrepareScene();
  /// The same from a given camera into a viewport of the given pixel size.
  void Render(const World& world, const Camera& camera, Vec2 viewport);

  /// The colour cleared to when there is no camera.
  void SetClearColor(const Vec4& color);
  SceneLighting& Lighting();

  /// The screen-space batch for the canvas; use it after the scene in the Render phase.
  Batch2D& Canvas();
  /// Uploads an image; nullptr when it is empty.
  std::shared_ptr<Texture> CreateTexture(const Image& image, bool smooth = true);
  /// Uploads a coverage image as a one-channel texture drawn white at its alpha.
  std::shared_ptr<Texture> CreateTexture(const AlphaImage& image, bool smooth = true);
  /// Bakes a TrueType font file for text; nullptr (logged) when it cannot be read.
  std::shared_ptr<Font> LoadFont(const std::string& path, float bakePixelHeight = 64.0f);

  /// The pixels drawn so far this frame (call before the frame is presented), top row first.
  Image ReadPixels() const;
  /// ReadPixels written as a PNG file; false (logged) on failure.
  bool SaveScreenshot(const std::string& path) const;

  /// Waits until the GPU has finished everything drawn so far (benchmarks, timing).
  void WaitIdle() const;

  const RenderStats& LastStats() const;
  MeshFactory& Meshes();
  /// GL version and renderer strings, for logs.
  std::string Description() const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace platform
