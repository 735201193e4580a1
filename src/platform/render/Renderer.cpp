#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlApi.h"
#include "platform/render/SceneBatch.h"
#include "platform/render/Shader.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr GLuint kStencilReceives = 1;

// Both pointers are borrowed from the world and the mesh factory, so an item is good only for the
// Draw call whose Collect made it.
struct DrawItem {
  const MeshRenderer* renderer;
  const MeshData* mesh;
  Mat4 model;
  float depth;
};

/// Where an object's mark lies: flat on its top, centred (on the face of a quad), a hair
/// above the surface so that it wins the depth test without a polygon offset.
Mat4 MarkPlacement(const DrawItem& item) {
  const Material& material = item.renderer->GetMaterial();
  const MeshData& mesh = *item.mesh;
  const Vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
  const Vec3 extent = mesh.boundsMax - mesh.boundsMin;
  // A quad is marked on its -Z face. The mark is modelled facing +Y, and turning it -90 degrees
  // about X sends +Y to -Z; the 2e-3 offset then moves it out of the face.
  if (item.renderer->Mesh().shape == MeshShape::Quad) {
    const float side = material.markScale * std::min(extent.x, extent.y);
    Mat4 placement = glm::translate(Mat4(1.0f), Vec3(centre.x, centre.y, mesh.boundsMin.z - 2e-3f));
    placement = glm::rotate(placement, glm::radians(-90.0f), Vec3(1, 0, 0));
    return item.model * glm::scale(placement, Vec3(side, 1.0f, side));
  }
  // The shorter side of the top limits the mark, so it stays square in mesh space. With an extent
  // of (2, 1, 4) and a markScale of 0.5, side is 1.0 and lift is 0.001 + 0.004 = 0.005. The model
  // matrix is applied afterwards, so both scale with the object.
  const float side = material.markScale * std::min(extent.x, extent.z);
  const float lift = 1e-3f + 4e-3f * extent.y;
  const Mat4 placement =
      glm::translate(Mat4(1.0f), Vec3(centre.x, mesh.boundsMax.y + lift, centre.z));
  return item.model * glm::scale(placement, Vec3(side, 1.0f, side));
}

/// The six planes of the view volume (normals inward, w = distance), from the combined
/// view-projection matrix.
std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection) {
  const Mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
  // A clip-space point is inside when -w <= x, y, z <= w. Each inequality is one sum or difference
  // of the fourth row with another row; for instance x >= -w gives m[3] + m[0].
  std::array<Vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // Dividing by the normal's length makes the plane equation yield world-space distances, which
  // InView compares with a radius.
  for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
  return planes;
}

/// False when the mesh's bounding sphere lies wholly outside one plane.
bool InView(const std::array<Vec4, 6>& planes, const MeshData& mesh, const Mat4& model) {
  const Vec3 centre = Vec3(model * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
  // The longest model axis scales the radius, so uneven scaling does not shrink the sphere too
  // far. An extent of (2, 1, 2) has a diagonal of 3 and a radius of 1.5; a largest scale of 2
  // makes that 3, and the mesh is dropped once its centre is more than 3 units outside a plane.
  const float scale = std::max(
      {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  const float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale;
  for (const Vec4& plane : planes)
    if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

}  // namespace

struct Renderer::Impl {
  GlApi gl;
  GLuint vertexArray = 0;
  RendererOptions options;
  ShaderProgram lit, shadow, batch;
  MeshFactory factory;
  std::unique_ptr<SceneBatch> scene;
  std::unique_ptr<ShadowPass> shadows;
  std::unique_ptr<Batch2D> canvas;
  std::shared_ptr<Texture> white;
  Vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  SceneLighting lighting;
  RenderStats stats;
  Vec2 viewport{1.0f};
  Vec2 surfaceSize{1.0f};  ///< the whole surface drawn on, side bars included
  Vec2 origin{0.0f};       ///< the viewport's corner on the surface
  /// The side bars' colour: the page's backdrop around the browser's column.
  Vec4 barColor{0x20 / 255.0f, 0x34 / 255.0f, 0x4a / 255.0f, 1.0f};
  std::vector<DrawItem> opaque, transparent;
  bool warnedNoCamera = false;
  bool scenePassesFailed = false;

  ~Impl() {
    // GL objects go before the vertex array they were used with.
    canvas.reset();
    white.reset();
    shadows.reset();
    scene.reset();
    if (vertexArray && gl.DeleteVertexArrays) gl.DeleteVertexArrays(1, &vertexArray);
  }

  bool UseStencil() const { return options.stencilBits > 0; }

  /// The scene's programs and passes, built on the first frame that has objects to draw:
  /// screens of canvas alone (the menu the game starts on) never wait for their shaders.
  /// False (logged once) when a program does not build; the scene is then not drawn.
  bool EnsureScenePasses() {
    if (scene) return true;
    if (scenePassesFailed) return false;
    std::string error;
    if (!lit.Build(gl, shaders::kLitVertex, shaders::kLitFragment,
                   {{"a_Position", 0}, {"a_Normal", 1}, {"a_Color", 2}, {"a_Emissive", 3}},
                   error) ||
        !shadow.Build(gl, shaders::kShadowVertex, shaders::kShadowFragment,
                      {{"a_Position", 0}, {"a_Local", 1}, {"a_Shape", 2}}, error)) {
      Log::Error("Renderer: a scene shader does not build, so the scene is not drawn: {0}", error);
      scenePassesFailed = true;
      return false;
    }
    scene = std::make_unique<SceneBatch>(gl, lit);
    shadows = std::make_unique<ShadowPass>(gl, shadow);
    return true;
  }

  /// Clears to the colour; depth and stencil only for a scene that tests them (the
  /// canvas uses neither). The screen takes `place` on a surface of `surface` pixels: what
  /// it leaves (the side bars of a wide window) is cleared to the bar colour, and the
  /// viewport is the screen's part, so that the scene and the canvas draw inside it.
  void BeginFrame(Vec2 size, const Vec4& clear, bool withScene, const ScreenRect& place,
                  Vec2 surface) {
    viewport = Vec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
    surfaceSize = Vec2(std::max(surface.x, viewport.x), std::max(surface.y, viewport.y));
    origin = Vec2(place.x, place.y);
    stats = RenderStats{};
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield buffers = GL_COLOR_BUFFER_BIT;
    if (withScene) {
      gl.DepthMask(GL_TRUE);
      gl.StencilMask(0xFF);
      buffers |= GL_DEPTH_BUFFER_BIT | (UseStencil() ? GL_STENCIL_BUFFER_BIT : 0);
    }
    const bool bars = surfaceSize != viewport;
    if (bars) {
      gl.Viewport(0, 0, static_cast<GLsizei>(surfaceSize.x), static_cast<GLsizei>(surfaceSize.y));
      gl.ClearColor(barColor.x, barColor.y, barColor.z, barColor.w);
      gl.Clear(buffers);
      gl.Enable(GL_SCISSOR_TEST);
      gl.Scissor(static_cast<GLint>(origin.x), static_cast<GLint>(origin.y),
                 static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    }
    gl.Viewport(static_cast<GLint>(origin.x), static_cast<GLint>(origin.y),
                static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    gl.ClearColor(clear.x, clear.y, clear.z, clear.w);
    gl.Clear(bars ? GL_COLOR_BUFFER_BIT : buffers);
    if (bars) gl.Disable(GL_SCISSOR_TEST);
  }

  /// The visible renderers in the view, split into opaque and transparent and sorted.
  void Collect(const World& world, const Camera& camera, const Mat4& viewProjection) {
    opaque.clear();
    transparent.clear();
    const std::array<Vec4, 6> planes = FrustumPlanes(viewProjection);
    const Vec3 eye = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    for (const auto& root : world.Roots()) {
      for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->ShouldDraw()) continue;
        const MeshData& mesh = *factory.Get(renderer->MeshKey(), renderer->Mesh());
        if (mesh.Empty()) continue;
        const Mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        // Off-screen objects cost vertex work on a software GL: leave them out, with
        // their shadows (which lie within a blur of their footprint).
        if (!InView(planes, mesh, model)) continue;
        // Depth is measured along the view direction from the object's origin, not as the straight
        // distance to the eye, and serves only for sorting.
        const float depth = glm::dot(Vec3(model[3]) - eye, forward);
        DrawItem item{renderer, &mesh, model, depth};
        (renderer->GetMaterial().transparent ? transparent : opaque).push_back(item);
      }
    }
    // Back to front for blending; opaque ones grouped by their stencil value (one batch
    // each) and front to back within it so that depth tests reject early.
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    // False sorts before true, so objects that take no shadows come first and Draw changes the
    // stencil value at most once after setting it. Receivers at depths 5 and 2 with a non-receiver
    // at 9 end up as 9, 2, 5.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      const bool aReceives = a.renderer->ReceiveShadows(), bReceives = b.renderer->ReceiveShadows();
      if (aReceives != bReceives) return aReceives < bReceives;
      return a.depth < b.depth;
    });
  }

  /// The object and its mark into the batch.
  void AddItem(const DrawItem& item) {
    const Material& material = item.renderer->GetMaterial();
    scene->Add(*item.mesh, item.model, material.baseColor, material.emissive, true);
    if (material.mark.empty()) return;
    const MeshData& mark = *factory.Mark(material.mark);
    // The mark fades with its object: a mark alpha of 0.8 on a base alpha of 0.5 gives 0.4.
    Vec4 color = material.EffectiveMarkColor();
    color.w *= material.baseColor.w;
    // Queued right after the body and unlit, so the mark keeps its plain colour and is drawn over
    // the surface it lies on.
    scene->Add(mark, MarkPlacement(item), color, Vec3(0.0f), false);
  }

  void DrawOpaque(const Mat4& viewProjection) {
    scene->Begin(viewProjection, lighting);
    bool receiving = false;
    bool first = true;
    for (const DrawItem& item : opaque) {
      const bool receives = item.renderer->ReceiveShadows();
      if (first || receives != receiving) {
        stats.drawCalls += scene->Flush();
        if (UseStencil()) gl.StencilFunc(GL_ALWAYS, receives ? kStencilReceives : 0, 0xFF);
        receiving = receives;
        first = false;
      }
      AddItem(item);
    }
    stats.drawCalls += scene->Flush();
  }

  void DrawShadows(const Mat4& viewProjection) {
    shadows->Clear();
    for (const auto* list : {&opaque, &transparent})
      for (const DrawItem& item : *list)
        if (item.renderer->CastShadows())
          shadows->Add(*item.mesh, item.renderer->Mesh(), item.model, lighting);
    stats.shadows = shadows->Count();
    stats.drawCalls += shadows->Draw(viewProjection, lighting.shadowColor, UseStencil());
  }

  void Draw(const World& world, const Camera& camera) {
    const float aspect = viewport.x / viewport.y;
    const Mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    Collect(world, camera, viewProjection);
    // With nothing to draw the passes would draw nothing; they are skipped (and so not
    // built yet), the state below set as ever.
    const bool passes = (!opaque.empty() || !transparent.empty()) && EnsureScenePasses();

    // Opaque objects write into the stencil which pixels take shadows.
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Triangles face out counter-clockwise in world space; the left-handed projection
    // shows them clockwise on screen.
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);
    if (UseStencil()) {
      gl.Enable(GL_STENCIL_TEST);
      gl.StencilMask(0xFF);
      gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    if (passes) DrawOpaque(viewProjection);
    if (UseStencil()) gl.Disable(GL_STENCIL_TEST);
    if (passes) DrawShadows(viewProjection);

    if (passes && !transparent.empty()) {
      // One by one, so that each blends over everything behind it.
      gl.Enable(GL_DEPTH_TEST);
      gl.DepthMask(GL_FALSE);
      gl.Enable(GL_CULL_FACE);
      gl.Enable(GL_BLEND);
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      scene->Begin(viewProjection, lighting);
      for (const DrawItem& item : transparent) {
        AddItem(item);
        stats.drawCalls += scene->Flush();
      }
      gl.Disable(GL_BLEND);
      gl.DepthMask(GL_TRUE);
    }
    gl.Disable(GL_CULL_FACE);
    stats.objects = static_cast<int>(opaque.size() + transparent.size());
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(GlProcLoader loader, const RendererOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  std::string error;
  if (!impl->gl.Load(loader, options.glEs ? GlFlavor::Es2 : GlFlavor::Core33, error)) {
    Log::Error("Renderer: {0}", error);
    return nullptr;
  }
  GlApi& gl = impl->gl;
  if (gl.flavor == GlFlavor::Core33) {
    // A core context draws nothing without a bound vertex array object.
    gl.GenVertexArrays(1, &impl->vertexArray);
    gl.BindVertexArray(impl->vertexArray);
  }
  if (!impl->batch.Build(gl, shaders::kBatchVertex, shaders::kBatchFragment,
                         {{"a_Position", 0}, {"a_TexCoord", 1}, {"a_Color", 2}}, error)) {
    Log::Error("Renderer: a shader does not build: {0}", error);
    return nullptr;
  }
  impl->white = Texture::Create(gl, Image(1, 1, 0xFFFFFFFFu), false);
  impl->canvas = std::make_unique<Batch2D>(gl, impl->batch, impl->white);
  gl.CheckErrors("Renderer::Create");
  std::unique_ptr<Renderer> renderer(new Renderer(std::move(impl)));
  Log::Info("Renderer: {0}", renderer->Description());
  return renderer;
}

void Renderer::RenderWorld(const World& world, const Screen& screen) {
  const Vec2 viewport(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  const ScreenRect place = screen.Placement();
  const Vec2 surface(static_cast<float>(screen.SurfaceWidth()),
                     static_cast<float>(screen.SurfaceHeight()));
  const Camera* camera = Camera::Main(world);
  if (!camera) {
    if (!m_Impl->warnedNoCamera)
      Log::Warning("Renderer: the scene has no enabled camera; only the background is drawn.");
    m_Impl->warnedNoCamera = true;
    m_Impl->BeginFrame(viewport, m_Impl->clearColor, false, place, surface);
    return;
  }
  m_Impl->warnedNoCamera = false;
  m_Impl->BeginFrame(viewport, camera->BackgroundColor(), true, place, surface);
  m_Impl->Draw(world, *camera);
}

void Renderer::Render(const World& world, const Camera& camera, Vec2 viewport) {
  m_Impl->BeginFrame(viewport, camera.BackgroundColor(), true, ScreenRect{}, viewport);
  m_Impl->Draw(world, camera);
}

bool Renderer::PrepareScene() { return m_Impl->EnsureScenePasses(); }

void Renderer::SetClearColor(const Vec4& color) { m_Impl->clearColor = color; }
// Changes made through this reference show from the next Draw, which passes the lighting on to the
// batch and the shadow pass.
SceneLighting& Renderer::Lighting() { return m_Impl->lighting; }
Batch2D& Renderer::Canvas() { return *m_Impl->canvas; }
const RenderStats& Renderer::LastStats() const { return m_Impl->stats; }
MeshFactory& Renderer::Meshes() { return m_Impl->factory; }

std::shared_ptr<Texture> Renderer::CreateTexture(const Image& image, bool smooth) {
  return Texture::Create(m_Impl->gl, image, smooth);
}

std::shared_ptr<Texture> Renderer::CreateTexture(const AlphaImage& image, bool smooth) {
  return Texture::Create(m_Impl->gl, image, smooth);
}

std::shared_ptr<Font> Renderer::LoadFont(const std::string& path, float bakePixelHeight) {
  auto atlas = FontAtlas::BakeFile(path, bakePixelHeight);
  if (!atlas) return nullptr;
  auto texture = Texture::Create(m_Impl->gl, atlas->AtlasImage(), true);
  if (!texture) return nullptr;
  atlas->ReleaseImage();
  return std::make_shared<Font>(std::move(atlas), std::move(texture));
}

Image Renderer::ReadPixels() const {
  // The whole surface, side bars included: what the player sees.
  const int width = static_cast<int>(m_Impl->surfaceSize.x),
            height = static_cast<int>(m_Impl->surfaceSize.y);
  Image image(width, height);
  m_Impl->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  m_Impl->gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  m_Impl->gl.CheckErrors("Renderer::ReadPixels");
  // GL reads bottom row first; images keep the top row first.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
    std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    std::swap_ranges(top, top + rowBytes, bottom);
  }
  // The screen shows no transparency, whatever alpha the framebuffer kept.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void Renderer::WaitIdle() const { m_Impl->gl.Finish(); }

bool Renderer::SaveScreenshot(const std::string& path) const { return SavePng(ReadPixels(), path); }

std::string Renderer::Description() const {
  const auto text = [&](GLenum name) {
    // glGetString can return null, for example without a current context, and a std::string must
    // not be built from that.
    const GLubyte* value = m_Impl->gl.GetString(name);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER) +
         (m_Impl->options.glEs ? " (ES 2 path)" : " (GL 3.3 core path)");
}

}  // namespace platform
