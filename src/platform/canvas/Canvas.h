#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/canvas/UiTypes.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

/// A surface that UI graphics are drawn on, in screen space over the scene. The first
/// enabled canvas from the top of a branch is a root canvas: its rectangle is the screen
/// in canvas units (screen pixels / ScaleFactor, centred). A canvas below another is
/// nested: it is placed like any rectangle and either keeps the sorting order of the
/// canvas above it or, with overrideSorting, uses its own.
class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";

  /// Template fields: "overrideSorting" (bool), "sortingOrder" (int), "scaleFactor"
  /// (> 0, used without a CanvasScaler). Throws TemplateError.
  static std::unique_ptr<Canvas> FromJson(const nlohmann::json& fields);

  bool OverrideSorting() const { return m_OverrideSorting; }
  void SetOverrideSorting(bool value) { SetLayoutValue(m_OverrideSorting, value); }
  /// The order as stored (what a form adds its depth to).
  int SortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { SetLayoutValue(m_SortingOrder, order); }
  /// The order it draws with: its own for a root or overriding canvas, the parent
  /// canvas's otherwise. Higher draws later, on top.
  int EffectiveSortingOrder() const;

  /// The layout writes a root canvas's Transform.
  bool WatchesTransform() const override { return true; }

  /// No enabled canvas above it.
  bool IsRootCanvas() const;
  /// The nearest enabled canvas above it, or nullptr.
  Canvas* ParentCanvas() const;
  /// The root canvas of its branch (itself for a root).
  const Canvas& RootCanvas() const;

  /// Canvas units → pixels: the CanvasScaler's factor when one is on the root canvas's
  /// object, else the canvas's own scaleFactor (1 by default).
  float ScaleFactor() const;
  void SetScaleFactor(float factor);

  /// The screen size in pixels the root canvas covers. The UI event system sets it every
  /// frame; it starts at 1080 × 1920.
  Vec2 ScreenSize() const { return RootCanvas().m_ScreenSize; }
  void SetScreenSize(Vec2 pixels) { SetLayoutValue(m_ScreenSize, pixels); }

  /// The root canvas rectangle in its own space, centred: (−w/2, −h/2, w, h), w × h =
  /// screen / scale factor.
  CanvasRect RootRect() const;
  /// Root canvas space → screen pixels.
  Mat4 RootToScreenMatrix() const;

  void Awake() override;

 private:
  bool m_OverrideSorting = false;
  int m_SortingOrder = 0;
  float m_ScaleFactor = 1.0f;
  Vec2 m_ScreenSize{1080.0f, 1920.0f};
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Sets the scale factor of the root canvas on its object. With ScaleWithScreenSize the
/// canvas keeps the reference resolution's proportions: matchWidthOrHeight 0 keeps the
/// reference width (a taller screen gets a taller canvas, 1080 × 2340 on a 9:19.5 phone),
/// 1 keeps the height, values between blend the two logarithmically.
class CanvasScaler final : public ComponentOf<CanvasScaler> {
 public:
  static constexpr const char* kTypeName = "CanvasScaler";

  /// Template fields: "uiScaleMode" ("ConstantPixelSize" | "ScaleWithScreenSize"),
  /// "scaleFactor", "referenceResolution" [w, h], "matchWidthOrHeight" (0..1).
  static std::unique_ptr<CanvasScaler> FromJson(const nlohmann::json& fields);

  CanvasScaleMode UiScaleMode() const { return m_Mode; }
  void SetUiScaleMode(CanvasScaleMode mode) { SetLayoutValue(m_Mode, mode); }
  const Vec2& ReferenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(const Vec2& resolution) {
    SetLayoutValue(m_ReferenceResolution, resolution);
  }
  float MatchWidthOrHeight() const { return m_Match; }
  /// Clamped to 0..1.
  void SetMatchWidthOrHeight(float match);
  float ConstantScaleFactor() const { return m_ScaleFactor; }
  /// Ignored unless positive.
  void SetConstantScaleFactor(float factor);

  /// The factor for a screen of the given pixel size (1 for a degenerate screen or
  /// reference).
  float ScaleFactorFor(Vec2 screenPixels) const;

 private:
  CanvasScaleMode m_Mode = CanvasScaleMode::ScaleWithScreenSize;
  float m_ScaleFactor = 1.0f;
  Vec2 m_ReferenceResolution{1080.0f, 1920.0f};
  float m_Match = 0.0f;
};

/// Lets the graphics of its canvas (those whose nearest canvas it is) receive pointer
/// events. A canvas without one is seen but cannot be touched, and does not block.
class GraphicRaycaster final : public ComponentOf<GraphicRaycaster> {
 public:
  static constexpr const char* kTypeName = "GraphicRaycaster";
  static std::unique_ptr<GraphicRaycaster> FromJson(const nlohmann::json& fields);
};

/// The nearest enabled canvas on the object or above it, or nullptr.
Canvas* FindCanvasInParents(const GameObject& object);

}  // namespace platform
