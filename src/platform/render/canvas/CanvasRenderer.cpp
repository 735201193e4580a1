#include "platform/render/canvas/CanvasRenderer.h"

#include <cctype>

#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/render/Batch2D.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/canvas/TextLayout.h"
#include "platform/scene/World.h"

namespace platform {

// Needs at least one digit and nothing outside the listed characters: "1.5k" and "3/10" pass, "x"
// has no digit, and "3 coins" fails at the "c".
bool LooksNumeric(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    // std::isdigit is undefined for negative values, which plain char can hold for non-ASCII
    // bytes.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (std::string_view(" .,:/+-x%k").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit;
}

CanvasRenderer::CanvasRenderer(Renderer& renderer, AssetLoader& assets, CanvasFontFiles fonts)
    : m_Renderer(renderer),
      m_Sprites(renderer, assets),
      m_Fonts(renderer, &assets, std::move(fonts)) {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Draw(const World& world, Vec2 viewport) {
  m_Stats = CanvasDrawStats{};
  const std::vector<CanvasGraphicEntry> entries = CollectCanvasGraphics(world);
  Batch2D& batch = m_Renderer.Canvas();
  batch.Begin(viewport);
  const CanvasRect screen{0.0f, 0.0f, viewport.x, viewport.y};
  for (const CanvasGraphicEntry& entry : entries) {
    // Written as a negated comparison so that NaN is skipped too; the size and height tests below
    // do the same.
    if (!(entry.alpha > 0.0f)) continue;
    const CanvasRect visible = entry.clipped ? Intersect(screen, entry.clipRect) : screen;
    if (!(visible.width > 0.0f && visible.height > 0.0f)) continue;
    if (const auto* image = dynamic_cast<const UiImage*>(entry.graphic)) {
      DrawImage(*image, entry, visible);
    } else if (const auto* text = dynamic_cast<const UiText*>(entry.graphic)) {
      DrawText(*text, entry, visible);
    }
  }
  batch.End();
  // Read after End, so that the count includes what End itself flushes.
  m_Stats.drawCalls = batch.LastDrawCalls();
}

void CanvasRenderer::Emit(const canvas::CanvasPolygon& local, const CanvasGraphicEntry& entry,
                          const CanvasRect& visible, const Texture* texture, const Vec4& color) {
  canvas::CanvasPolygon shape = canvas::Transformed(local, entry.localToScreen);
  const CanvasRect bounds = canvas::Bounds(shape);
  const bool inside = bounds.x >= visible.x && bounds.y >= visible.y &&
                      bounds.x + bounds.width <= visible.x + visible.width &&
                      bounds.y + bounds.height <= visible.y + visible.height;
  if (!inside && !canvas::ClipPolygon(shape, visible)) return;
  if (entry.fade.x > 0.0f || entry.fade.y > 0.0f) {
    canvas::DrawSoftMaskedPolygon(m_Renderer.Canvas(), shape, texture, color, entry.fadeRect,
                                  entry.fade);
    return;
  }
  canvas::DrawPolygon(m_Renderer.Canvas(), shape, texture, color);
}

void CanvasRenderer::DrawImage(const UiImage& image, const CanvasGraphicEntry& entry,
                               const CanvasRect& visible) {
  Vec4 color = image.Color();
  color.w *= entry.alpha;
  if (!(color.w > 0.0f)) return;

  const Sprite& sprite = image.GetSprite();
  const Texture* texture = nullptr;
  UvRect uv;
  if (!sprite.textureName.empty()) {
    texture = m_Sprites.Get(sprite.textureName);
    // Without a texture the image is still emitted, with a null texture, its own colour and the
    // default uv.
    if (texture)
      uv = canvas::SpriteUv(sprite, Vec2(static_cast<float>(texture->Width()),
                                         static_cast<float>(texture->Height())));
  }
  // m_Scratch is a member so that its capacity is reused from image to image.
  m_Scratch.clear();
  canvas::AppendImagePolygons(image, entry.localRect, uv, m_Scratch);
  for (const canvas::CanvasPolygon& polygon : m_Scratch)
    Emit(polygon, entry, visible, texture, color);
  ++m_Stats.images;
}

void CanvasRenderer::DrawText(const UiText& text, const CanvasGraphicEntry& entry,
                              const CanvasRect& visible) {
  if (text.GetText().empty()) return;
  Vec4 color = text.Color();
  color.w *= entry.alpha;
  if (!(color.w > 0.0f)) return;

  const float fontSize = static_cast<float>(text.FontSize());
  // The on-screen height only selects the atlas. Size 20 at a vertical scale of 2 is 40 pixels and
  // takes the 64 atlas, while layout below still uses 20, because Emit applies the scale through
  // localToScreen.
  const float pixelHeight = fontSize * entry.PixelScale().y;
  if (!(pixelHeight >= 1.0f)) return;
  const FontWeight weight =
      text.Bold() || LooksNumeric(text.GetText()) ? FontWeight::Bold : FontWeight::Regular;
  const Font* font = text.Font().empty() ? m_Fonts.Get(weight, pixelHeight)
                                         : m_Fonts.GetAsset(text.Font(), weight, pixelHeight);
  if (!font) return;

  const canvas::TextBlock block = canvas::LayoutText(font->Atlas(), text.GetText(), fontSize,
                                                     text.Alignment(), entry.localRect);
  for (const canvas::PlacedGlyph& glyph : block.glyphs)
    Emit(canvas::RectPolygon(glyph.rect, glyph.uv), entry, visible, &font->AtlasTexture(), color);
  ++m_Stats.texts;
  // Counts the glyphs laid out, including those Emit clips away entirely.
  m_Stats.glyphs += static_cast<int>(block.glyphs.size());
}

// The lambda captures engine and canvas by reference. It reads the screen size on each run, so a
// resize takes effect at the next frame.
SystemId AddCanvasRenderSystem(Engine& engine, CanvasRenderer& canvas) {
  return engine.AddSystem(FramePhase::Render, [&engine, &canvas](const FrameClock&) {
    const Screen& screen = engine.GetScreen();
    canvas.Draw(engine.GetWorld(),
                Vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())));
  });
}

}  // namespace platform
