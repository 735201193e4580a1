#pragma once

#include <memory>
#include <string>

#include "platform/canvas/UiTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

/// A region of a texture that an image shows. The renderer finds the pixels by
/// textureName (an asset name) or, for textures made at run time, through the texture
/// handle, whatever object the loader or the game hands over.
struct Sprite {
  std::string textureName;
  std::shared_ptr<const Object> texture;
  /// Size of the whole texture in pixels.
  Vec2 textureSize{0.0f};
  /// The region in texture pixels (origin bottom-left).
  CanvasRect rect;
  Vec2 pivot{0.5f};

  /// A sprite covering a whole texture of the given size, pivot in the centre.
  static Sprite WholeTexture(std::string textureName, Vec2 textureSize,
                             std::shared_ptr<const Object> texture = nullptr);

  bool Empty() const { return textureName.empty() && !texture; }
  /// The region's size in pixels (an image's native size).
  Vec2 NativeSize() const { return rect.Size(); }
};

inline Sprite Sprite::WholeTexture(std::string name, Vec2 size,
                                   std::shared_ptr<const Object> handle) {
  Sprite sprite;
  sprite.textureName = std::move(name);
  sprite.texture = std::move(handle);
  sprite.textureSize = size;
  sprite.rect = CanvasRect{0.0f, 0.0f, size.x, size.y};
  return sprite;
}

}  // namespace platform
