#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Screen;
class World;

/// A half-line in world space; direction has unit length.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A view into the world from its object's position, looking along the object's forward
/// (+Z) with the object's up on screen. Screen points are pixels from the bottom-left
/// corner; their z is the distance in front of the camera along its view direction.
/// Projections use the Screen passed in, or the one set with SetScreen; with neither, the
/// 1080 x 1920 reference size.
class Camera final : public ComponentOf<Camera> {
 public:
  static constexpr const char* kTypeName = "Camera";
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  /// Template fields: "orthographic" (bool, default true), "size" (half the visible
  /// height, world units), "fieldOfView" (vertical, degrees), "near", "far", "main"
  /// (bool), "background" ([r, g, b, a] or "#RRGGBB[AA]"). Throws TemplateError.
  static std::unique_ptr<Camera> FromJson(const nlohmann::json& fields);

  /// The first enabled camera marked main in the world's active objects, else the first
  /// enabled camera; nullptr when there is none.
  static Camera* Main(const World& world);

  bool Orthographic() const { return m_Orthographic; }
  void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
  /// Half the visible height in world units (orthographic only).
  float OrthographicSize() const { return m_OrthographicSize; }
  void SetOrthographicSize(float size);
  /// Vertical field of view in degrees (perspective only), kept within (0, 179].
  float FieldOfView() const { return m_FieldOfView; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return m_Near; }
  float FarClipPlane() const { return m_Far; }
  /// Sets both planes; far is kept beyond near.
  void SetClipPlanes(float nearPlane, float farPlane);
  bool IsMain() const { return m_IsMain; }
  void SetMain(bool isMain);
  /// The colour the renderer clears to when drawing from this camera (RGBA, 0..1).
  const Vec4& BackgroundColor() const { return m_BackgroundColor; }
  void SetBackgroundColor(const Vec4& color) { m_BackgroundColor = color; }

  /// The screen whose size the projections use when none is passed. The screen must
  /// outlive the camera or be unset first (the engine's screen outlives its world).
  void SetScreen(const Screen* screen) { m_Screen = screen; }
  const Screen* GetScreen() const { return m_Screen; }

  /// World to view space (camera at the origin looking along +Z, +Y up).
  Mat4 ViewMatrix() const;
  /// View space to GL clip space for a viewport of the given width / height.
  Mat4 ProjectionMatrix(float aspect) const;

  /// World point to (x, y) pixels from the bottom-left and z = depth along the view.
  Vec3 WorldToScreenPoint(const Vec3& world, const Screen& screen) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// Screen point (x, y pixels, z = depth along the view) to a world point.
  Vec3 ScreenToWorldPoint(const Vec3& screenPoint, const Screen& screen) const;
  Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
  /// The ray from the near plane through a screen pixel, into the scene.
  Ray ScreenPointToRay(const Vec2& screenPoint, const Screen& screen) const;
  Ray ScreenPointToRay(const Vec2& screenPoint) const;

  /// The same projections for an explicit viewport size in pixels.
  Vec3 WorldToScreenPoint(const Vec3& world, Vec2 viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& screenPoint, Vec2 viewport) const;
  Ray ScreenPointToRay(const Vec2& screenPoint, Vec2 viewport) const;

 private:
  Vec2 HeldViewport() const;
  /// The view-space point seen at pixel (x, y) at depth z.
  Vec3 ScreenToView(const Vec3& screenPoint, Vec2 viewport) const;

  bool m_Orthographic = true;
  float m_OrthographicSize = 5.0f;
  float m_FieldOfView = 60.0f;
  float m_Near = 0.3f;
  float m_Far = 1000.0f;
  bool m_IsMain = false;
  Vec4 m_BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  const Screen* m_Screen = nullptr;
};

}  // namespace platform
