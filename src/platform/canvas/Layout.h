#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/canvas/UiTypes.h"
#include "platform/scene/Component.h"

namespace platform {

class RectTransform;
class World;

/// Something that knows the size its object would like (a layout group).
class ILayoutSource {
 public:
  virtual ~ILayoutSource() = default;
  virtual float PreferredSize(RectAxis axis) const = 0;
};

struct RectPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Stacks the active children of its object in a column, in sibling order from the top,
/// or from the bottom with reverseArrangement (a path whose first node is at the bottom).
/// Children keep their own sizes; with childControlWidth they are stretched to the inner
/// width. childAlignment places the column inside the rectangle (horizontally per child,
/// vertically for the whole column). horizontalOffsets, cycled over the children in
/// sibling order, shift each child sideways, so that a column can wind like a path.
/// The children's anchors are set to the top-left corner: the group drives their places.
class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup>, public ILayoutSource {
 public:
  static constexpr const char* kTypeName = "VerticalLayoutGroup";

  /// Template fields: "padding" [left, right, top, bottom], "spacing",
  /// "childAlignment" ("UpperLeft" …), "reverseArrangement", "childControlWidth",
  /// "horizontalOffsets" [x, ...]. Throws TemplateError.
  static std::unique_ptr<VerticalLayoutGroup> FromJson(const nlohmann::json& fields);

  const RectPadding& Padding() const { return m_Padding; }
  void SetPadding(const RectPadding& padding) {
    m_Padding = padding;
    NoteLayoutChange();
  }
  float Spacing() const { return m_Spacing; }
  void SetSpacing(float spacing) { SetLayoutValue(m_Spacing, spacing); }
  TextAnchor ChildAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(TextAnchor alignment) { SetLayoutValue(m_ChildAlignment, alignment); }
  bool ReverseArrangement() const { return m_ReverseArrangement; }
  void SetReverseArrangement(bool value) { SetLayoutValue(m_ReverseArrangement, value); }
  bool ChildControlWidth() const { return m_ChildControlWidth; }
  void SetChildControlWidth(bool value) { SetLayoutValue(m_ChildControlWidth, value); }
  const std::vector<float>& HorizontalOffsets() const { return m_HorizontalOffsets; }
  void SetHorizontalOffsets(std::vector<float> offsets) {
    m_HorizontalOffsets = std::move(offsets);
    NoteLayoutChange();
  }

  /// Vertical: paddings + children's heights + spacing between them. Horizontal:
  /// paddings + the widest child.
  float PreferredSize(RectAxis axis) const override;
  /// Places the children now (the layout pass calls it every frame).
  void SetLayout();

 private:
  std::vector<RectTransform*> LayoutChildren() const;

  RectPadding m_Padding;
  float m_Spacing = 0.0f;
  TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
  bool m_ReverseArrangement = false;
  bool m_ChildControlWidth = false;
  std::vector<float> m_HorizontalOffsets;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its object's rectangle to what the layout group on the same object prefers, on
/// the axes that are not Unconstrained (MinSize counts as PreferredSize: the layouts
/// here have no separate minimum). Sizes with the current anchors, about the pivot.
class ContentSizeFitter final : public ComponentOf<ContentSizeFitter> {
 public:
  static constexpr const char* kTypeName = "ContentSizeFitter";

  /// Template fields: "horizontalFit", "verticalFit" ("Unconstrained" | "MinSize" |
  /// "PreferredSize"). Throws TemplateError.
  static std::unique_ptr<ContentSizeFitter> FromJson(const nlohmann::json& fields);

  FitMode HorizontalFit() const { return m_HorizontalFit; }
  void SetHorizontalFit(FitMode mode) { SetLayoutValue(m_HorizontalFit, mode); }
  FitMode VerticalFit() const { return m_VerticalFit; }
  void SetVerticalFit(FitMode mode) { SetLayoutValue(m_VerticalFit, mode); }

  /// Applies the fit now (the layout pass calls it every frame while enabled).
  void SetLayout();

 private:
  FitMode m_HorizontalFit = FitMode::Unconstrained;
  FitMode m_VerticalFit = FitMode::Unconstrained;
  bool m_WarnedNoSource = false;
};

/// The layout pass over the active objects of a world: content size fitters from the
/// leaves up, then layout groups from the top down, then scroll views clamped, then the
/// Transforms of UI objects brought in line with their rectangles.
void UpdateCanvasLayout(World& world);

}  // namespace platform
