#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlApi.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/Shader.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr GLuint kPosition = 0, kNormal = 1;
constexpr GLuint kStencilReceives = 1;

struct DrawItem {
  const MeshRenderer* renderer;
  const GpuMesh* mesh;
  Mat4 model;
  float depth;
};

}  // namespace

struct Renderer::Impl {
  GlApi gl;
  GLuint vertexArray = 0;
  RendererOptions options;
  ShaderProgram lit, shadow, batch;
  struct LitUniforms {
    GLint mvp, normalMatrix, color, emissive, lit, lightDirection, lightColor, skyColor, groundColor;
  } litUniforms{};
  MeshFactory factory;
  std::unique_ptr<GpuMeshCache> meshes;
  std::unique_ptr<ShadowPass> shadows;
  std::unique_ptr<Batch2D> canvas;
  std::shared_ptr<Texture> white;
  Vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  SceneLighting lighting;
  RenderStats stats;
  Vec2 viewport{1.0f};
  std::vector<DrawItem> opaque, transparent;
  const GpuMesh* boundMesh = nullptr;
  bool warnedNoCamera = false;

  ~Impl() {
    // GL objects go before the vertex array they were used with.
    canvas.reset();
    white.reset();
    shadows.reset();
    meshes.reset();
    if (vertexArray && gl.DeleteVertexArrays) gl.DeleteVertexArrays(1, &vertexArray);
  }

  bool UseStencil() const { return options.stencilBits > 0; }

  void BeginFrame(Vec2 size, const Vec4& clear) {
    viewport = Vec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
    stats = RenderStats{};
    boundMesh = nullptr;
    gl.Viewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFF);
    gl.ClearColor(clear.x, clear.y, clear.z, clear.w);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (UseStencil() ? GL_STENCIL_BUFFER_BIT : 0));
  }

  void Collect(const World& world, const Camera& camera) {
    opaque.clear();
    transparent.clear();
    const Vec3 eye = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    for (const auto& root : world.Roots()) {
      for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->ShouldDraw()) continue;
        const GpuMesh& mesh = meshes->Get(renderer->MeshKey(), renderer->Mesh());
        if (mesh.Empty()) continue;
        const Mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        const float depth = glm::dot(Vec3(model[3]) - eye, forward);
        DrawItem item{renderer, &mesh, model, depth};
        (renderer->GetMaterial().transparent ? transparent : opaque).push_back(item);
      }
    }
    // Back to front for blending; opaque ones front to back so that depth tests reject early.
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  }

  void BeginLit() {
    lit.Use();
    const SceneLighting& l = lighting;
    const Vec3 direction = glm::normalize(l.directionToLight);
    gl.Uniform3f(litUniforms.lightDirection, direction.x, direction.y, direction.z);
    gl.Uniform3f(litUniforms.lightColor, l.keyColor.x, l.keyColor.y, l.keyColor.z);
    gl.Uniform3f(litUniforms.skyColor, l.skyColor.x, l.skyColor.y, l.skyColor.z);
    gl.Uniform3f(litUniforms.groundColor, l.groundColor.x, l.groundColor.y, l.groundColor.z);
    gl.EnableVertexAttribArray(kPosition);
    gl.EnableVertexAttribArray(kNormal);
    boundMesh = nullptr;
  }

  void EndLit() { gl.DisableVertexAttribArray(kNormal); }

  void DrawMesh(const GpuMesh& mesh, const Mat4& model, const Mat4& viewProjection, const Vec4& color,
                const Vec3& emissive, bool isLit) {
    if (boundMesh != &mesh) {
      gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
      gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
      const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
      gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
      gl.VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
      boundMesh = &mesh;
    }
    const Mat4 mvp = viewProjection * model;
    const glm::mat3 linear(model);
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    // A mirroring scale turns the triangles round on screen.
    gl.FrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    gl.UniformMatrix4fv(litUniforms.mvp, 1, GL_FALSE, &mvp[0][0]);
    gl.UniformMatrix3fv(litUniforms.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    gl.Uniform4f(litUniforms.color, color.x, color.y, color.z, color.w);
    gl.Uniform3f(litUniforms.emissive, emissive.x, emissive.y, emissive.z);
    gl.Uniform1f(litUniforms.lit, isLit ? 1.0f : 0.0f);
    gl.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
  }

  /// The mark lies flat on the top of the object (on the face of a quad), centred.
  void DrawMark(const DrawItem& item, const Mat4& viewProjection) {
    const Material& material = item.renderer->GetMaterial();
    if (material.mark.empty()) return;
    const GpuMesh& mark = meshes->Mark(material.mark);
    if (mark.Empty()) return;
    const GpuMesh& mesh = *item.mesh;
    const Vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    const Vec3 extent = mesh.boundsMax - mesh.boundsMin;
    Mat4 placement(1.0f);
    if (item.renderer->Mesh().shape == MeshShape::Quad) {
      const float side = material.markScale * std::min(extent.x, extent.y);
      placement = glm::translate(Mat4(1.0f), Vec3(centre.x, centre.y, mesh.boundsMin.z - 1e-3f * (1.0f + extent.z)));
      placement = glm::rotate(placement, glm::radians(-90.0f), Vec3(1, 0, 0));
      placement = glm::scale(placement, Vec3(side, 1.0f, side));
    } else {
      const float side = material.markScale * std::min(extent.x, extent.z);
      placement = glm::translate(Mat4(1.0f), Vec3(centre.x, mesh.boundsMax.y + 2e-3f * (0.05f + extent.y), centre.z));
      placement = glm::scale(placement, Vec3(side, 1.0f, side));
    }
    Vec4 color = material.EffectiveMarkColor();
    color.w *= material.baseColor.w;
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(-1.0f, -2.0f);
    DrawMesh(mark, item.model * placement, viewProjection, color, Vec3(0.0f), false);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
  }

  void SetStencilFor(const MeshRenderer& renderer) {
    if (!UseStencil()) return;
    gl.StencilFunc(GL_ALWAYS, renderer.ReceiveShadows() ? kStencilReceives : 0, 0xFF);
  }

  void Draw(const World& world, const Camera& camera) {
    const float aspect = viewport.x / viewport.y;
    const Mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    Collect(world, camera);

    // Opaque objects write which pixels take shadows into the stencil.
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);
    if (UseStencil()) {
      gl.Enable(GL_STENCIL_TEST);
      gl.StencilMask(0xFF);
      gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    BeginLit();
    for (const DrawItem& item : opaque) {
      const Material& material = item.renderer->GetMaterial();
      SetStencilFor(*item.renderer);
      DrawMesh(*item.mesh, item.model, viewProjection, material.baseColor, material.emissive, true);
      DrawMark(item, viewProjection);
    }
    EndLit();
    if (UseStencil()) gl.Disable(GL_STENCIL_TEST);

    shadows->Clear();
    for (const auto* list : {&opaque, &transparent})
      for (const DrawItem& item : *list)
        if (item.renderer->CastShadows()) shadows->Add(*item.mesh, item.renderer->Mesh(), item.model, lighting);
    stats.shadows = shadows->Count();
    stats.drawCalls += shadows->Draw(viewProjection, lighting.shadowColor, UseStencil());

    if (!transparent.empty()) {
      gl.Enable(GL_DEPTH_TEST);
      gl.DepthMask(GL_FALSE);
      gl.Enable(GL_CULL_FACE);
      gl.Enable(GL_BLEND);
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      BeginLit();
      for (const DrawItem& item : transparent) {
        const Material& material = item.renderer->GetMaterial();
        DrawMesh(*item.mesh, item.model, viewProjection, material.baseColor, material.emissive, true);
        DrawMark(item, viewProjection);
      }
      EndLit();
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
  if (!impl->lit.Build(gl, shaders::kLitVertex, shaders::kLitFragment, {{"a_Position", kPosition}, {"a_Normal", kNormal}}, error) ||
      !impl->shadow.Build(gl, shaders::kShadowVertex, shaders::kShadowFragment,
                          {{"a_Position", 0}, {"a_Local", 1}, {"a_Shape", 2}}, error) ||
      !impl->batch.Build(gl, shaders::kBatchVertex, shaders::kBatchFragment,
                         {{"a_Position", 0}, {"a_TexCoord", 1}, {"a_Color", 2}}, error)) {
    Log::Error("Renderer: a shader does not build: {0}", error);
    return nullptr;
  }
  const ShaderProgram& lit = impl->lit;
  impl->litUniforms = {lit.Uniform("u_Mvp"),        lit.Uniform("u_NormalMatrix"),   lit.Uniform("u_Color"),
                       lit.Uniform("u_Emissive"),   lit.Uniform("u_Lit"),            lit.Uniform("u_LightDirection"),
                       lit.Uniform("u_LightColor"), lit.Uniform("u_SkyColor"),       lit.Uniform("u_GroundColor")};
  impl->meshes = std::make_unique<GpuMeshCache>(gl, impl->factory);
  impl->shadows = std::make_unique<ShadowPass>(gl, impl->shadow);
  impl->white = Texture::Create(gl, Image(1, 1, 0xFFFFFFFFu), false);
  impl->canvas = std::make_unique<Batch2D>(gl, impl->batch, impl->white);
  gl.CheckErrors("Renderer::Create");
  std::unique_ptr<Renderer> renderer(new Renderer(std::move(impl)));
  Log::Info("Renderer: {0}", renderer->Description());
  return renderer;
}

void Renderer::RenderWorld(const World& world, const Screen& screen) {
  const Vec2 viewport(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  const Camera* camera = Camera::Main(world);
  if (!camera) {
    if (!m_Impl->warnedNoCamera) Log::Warning("Renderer: the scene has no enabled camera; only the background is drawn.");
    m_Impl->warnedNoCamera = true;
    m_Impl->BeginFrame(viewport, m_Impl->clearColor);
    return;
  }
  m_Impl->warnedNoCamera = false;
  Render(world, *camera, viewport);
}

void Renderer::Render(const World& world, const Camera& camera, Vec2 viewport) {
  m_Impl->BeginFrame(viewport, camera.BackgroundColor());
  m_Impl->Draw(world, camera);
}

void Renderer::SetClearColor(const Vec4& color) { m_Impl->clearColor = color; }
SceneLighting& Renderer::Lighting() { return m_Impl->lighting; }
Batch2D& Renderer::Canvas() { return *m_Impl->canvas; }
const RenderStats& Renderer::LastStats() const { return m_Impl->stats; }
MeshFactory& Renderer::Meshes() { return m_Impl->factory; }

std::shared_ptr<Texture> Renderer::CreateTexture(const Image& image, bool smooth) {
  return Texture::Create(m_Impl->gl, image, smooth);
}

std::shared_ptr<Font> Renderer::LoadFont(const std::string& path, float bakePixelHeight) {
  auto atlas = FontAtlas::BakeFile(path, bakePixelHeight);
  if (!atlas) return nullptr;
  auto texture = Texture::Create(m_Impl->gl, atlas->AtlasImage(), true);
  if (!texture) return nullptr;
  return std::make_shared<Font>(std::move(atlas), std::move(texture));
}

Image Renderer::ReadPixels() const {
  const int width = static_cast<int>(m_Impl->viewport.x), height = static_cast<int>(m_Impl->viewport.y);
  Image image(width, height);
  m_Impl->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  m_Impl->gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  m_Impl->gl.CheckErrors("Renderer::ReadPixels");
  // GL reads bottom row first; images keep the top row first.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
  std::vector<std::uint8_t> row(rowBytes);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
    std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    std::copy(top, top + rowBytes, row.data());
    std::copy(bottom, bottom + rowBytes, top);
    std::copy(row.begin(), row.end(), bottom);
  }
  // The screen shows no transparency, whatever alpha the framebuffer kept.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool Renderer::SaveScreenshot(const std::string& path) const { return SavePng(ReadPixels(), path); }

std::string Renderer::Description() const {
  const auto text = [&](GLenum name) {
    const GLubyte* value = m_Impl->gl.GetString(name);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER) + (m_Impl->options.glEs ? " (ES 2 path)" : " (GL 3.3 core path)");
}

}  // namespace platform
