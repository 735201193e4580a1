/*
 * Converts points between world space and screen pixels and finds a world's main camera. The way
 * to the screen multiplies by the view and projection matrices; the way back undoes the projection
 * in ScreenToView, then applies the object's rotation and position. Overloads taking a Screen, or
 * nothing, end in the one with an explicit viewport. The main camera is cached in the World
 * against its structure version, so a setter that affects the choice must note a structure change.
 */
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Input.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr float kMinPlaneGap = 1e-3f;

// A zero-sized screen counts as 1 x 1, so the aspect ratio does not divide by zero.
Vec2 ViewportOf(const Screen& screen) {
  return Vec2(static_cast<float>(std::max(screen.Width(), 1)),
              static_cast<float>(std::max(screen.Height(), 1)));
}

Vec2 SafeViewport(Vec2 viewport) {
  return Vec2(std::max(viewport.x, 1.0f), std::max(viewport.y, 1.0f));
}

Camera* FindCamera(const GameObject& object, bool wantMain) {
  // Ends the search of the whole subtree: nothing below an inactive object can be active.
  if (!object.ActiveInHierarchy()) return nullptr;
  for (const auto& component : object.Components()) {
    auto* camera = dynamic_cast<Camera*>(component.get());
    if (camera && camera->Enabled() && (!wantMain || camera->IsMain())) return camera;
  }
  for (const auto& child : object.Children())
    if (Camera* found = FindCamera(*child, wantMain)) return found;
  return nullptr;
}

}  // namespace

std::unique_ptr<Camera> Camera::FromJson(const nlohmann::json& fields) {
  auto camera = std::make_unique<Camera>();
  camera->SetOrthographic(json_fields::ReadBool(fields, "orthographic", true));
  const float size = json_fields::ReadFloat(fields, "size", camera->m_OrthographicSize);
  if (!(size > 0.0f)) throw TemplateError("field 'size' must be a positive number");
  camera->SetOrthographicSize(size);
  const float fov = json_fields::ReadFloat(fields, "fieldOfView", camera->m_FieldOfView);
  // The negated test rejects NaN too. 179.5 passes and is then stored as 179 by the setter.
  if (!(fov > 0.0f && fov < 180.0f))
    throw TemplateError("field 'fieldOfView' must be between 0 and 180");
  camera->SetFieldOfView(fov);
  const float nearPlane = json_fields::ReadFloat(fields, "near", camera->m_Near);
  const float farPlane = json_fields::ReadFloat(fields, "far", camera->m_Far);
  if (!(farPlane > nearPlane)) throw TemplateError("field 'far' must be beyond 'near'");
  camera->SetClipPlanes(nearPlane, farPlane);
  camera->SetMain(json_fields::ReadBool(fields, "main", false));
  camera->SetBackgroundColor(ReadColorField(fields, "background", camera->m_BackgroundColor));
  return camera;
}

Camera* Camera::Main(const World& world) {
  // Which camera is main changes only with the scene's structure (a camera enabled,
  // flagged main, activated, destroyed …), so the search runs once per such change.
  World::CameraCache& cache = world.MainCameraCache();
  // A null result is cached as well, so a world without cameras is not searched again until its
  // structure changes.
  if (cache.valid && cache.version == world.StructureVersion()) return cache.camera;
  Camera* main = nullptr;
  // The first pass accepts cameras marked main, the second any enabled one. A main camera in the
  // last root therefore beats a plain one in the first.
  for (const bool wantMain : {true, false}) {
    for (const auto& root : world.Roots())
      if ((main = FindCamera(*root, wantMain))) break;
    if (main) break;
  }
  cache = {main, world.StructureVersion(), true};
  return main;
}

void Camera::SetMain(bool isMain) {
  if (m_IsMain == isMain) return;
  m_IsMain = isMain;
  NoteStructureChange();
}

void Camera::SetOrthographicSize(float size) { m_OrthographicSize = std::max(size, 1e-4f); }

void Camera::SetFieldOfView(float degrees) { m_FieldOfView = std::clamp(degrees, 1e-2f, 179.0f); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  m_Near = nearPlane;
  // Near is kept and far gives way: planes 5 and 2 become 5 and 5.001. Equal planes would make the
  // projection divide by zero.
  m_Far = std::max(farPlane, nearPlane + kMinPlaneGap);
}

Mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  // The transpose below is the inverse only for a pure rotation, hence the normalized quaternion.
  // The object's scale plays no part.
  const Mat4 rotation = glm::mat4_cast(glm::normalize(transform.Rotation()));
  return glm::transpose(rotation) * glm::translate(Mat4(1.0f), -transform.Position());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  aspect = aspect > 0.0f ? aspect : 1.0f;
  if (m_Orthographic) {
    const float halfHeight = m_OrthographicSize;
    const float halfWidth = halfHeight * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, m_Near, m_Far);
  }
  return glm::perspectiveLH_NO(glm::radians(m_FieldOfView), aspect, m_Near, m_Far);
}

Vec2 Camera::HeldViewport() const {
  if (m_Screen) return ViewportOf(*m_Screen);
  return Vec2(kReferenceWidth, kReferenceHeight);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 viewport) const {
  viewport = SafeViewport(viewport);
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  Vec4 clip = ProjectionMatrix(viewport.x / viewport.y) * view;
  float w = clip.w;
  // In perspective, w equals the view depth, so it is near zero for a point level with the camera;
  // the replacement keeps its sign. Behind the camera w is negative and x and y come out mirrored,
  // which a caller can tell from the negative z.
  if (std::abs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
  const Vec2 ndc(clip.x / w, clip.y / w);
  return Vec3((ndc.x * 0.5f + 0.5f) * viewport.x, (ndc.y * 0.5f + 0.5f) * viewport.y, view.z);
}

Vec3 Camera::ScreenToView(const Vec3& screenPoint, Vec2 viewport) const {
  viewport = SafeViewport(viewport);
  const float aspect = viewport.x / viewport.y;
  // Pixel 810 of 1080 gives 810 / 1080 * 2 - 1 = 0.5, halfway from the centre to the right edge.
  const Vec2 ndc(screenPoint.x / viewport.x * 2.0f - 1.0f,
                 screenPoint.y / viewport.y * 2.0f - 1.0f);
  const float depth = screenPoint.z;
  if (m_Orthographic)
    return Vec3(ndc.x * m_OrthographicSize * aspect, ndc.y * m_OrthographicSize, depth);
  // Half the visible height grows with depth: at 60 degrees and depth 10 it is 10 * tan(30
  // degrees), about 5.77. At depth 0 every pixel maps to the camera's position.
  const float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
  return Vec3(ndc.x * depth * tanHalf * aspect, ndc.y * depth * tanHalf, depth);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint, Vec2 viewport) const {
  const Transform& transform = GetTransform();
  return transform.Position() +
         glm::normalize(transform.Rotation()) * ScreenToView(screenPoint, viewport);
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint, Vec2 viewport) const {
  const Transform& transform = GetTransform();
  Ray ray;
  ray.origin = ScreenToWorldPoint(Vec3(screenPoint, m_Near), viewport);
  if (m_Orthographic) {
    ray.direction = glm::normalize(transform.Forward());
  } else {
    // Uses depth 1 rather than the ray's origin: a near plane of 0 puts the origin at the camera,
    // and the difference would have no direction.
    const Vec3 through = ScreenToWorldPoint(Vec3(screenPoint, 1.0f), viewport);
    ray.direction = glm::normalize(through - transform.Position());
  }
  return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Screen& screen) const {
  return WorldToScreenPoint(world, ViewportOf(screen));
}
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return WorldToScreenPoint(world, HeldViewport());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint, const Screen& screen) const {
  return ScreenToWorldPoint(screenPoint, ViewportOf(screen));
}
Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
  return ScreenToWorldPoint(screenPoint, HeldViewport());
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint, const Screen& screen) const {
  return ScreenPointToRay(screenPoint, ViewportOf(screen));
}
// With no screen set, (540, 960) is the centre, half the reference size.
Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
  return ScreenPointToRay(screenPoint, HeldViewport());
}

}  // namespace platform
