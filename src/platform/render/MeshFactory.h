#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/MeshData.h"
#include "platform/scene/MeshRenderer.h"

namespace platform {

/// Builds vertex data for the procedural shapes and the colour-blind marks, and keeps
/// each mesh once: equal descriptions share one MeshData. No GL here.
class MeshFactory {
 public:
  /// The largest vertex count a mesh may have (16-bit indices).
  static constexpr std::size_t kMaxVertices = 65535;

  /// The cached mesh of a description; built on first use. A mesh that would exceed
  /// kMaxVertices is logged and comes back empty.
  std::shared_ptr<const MeshData> Get(const MeshDesc& mesh);
  /// The same, when the caller already has the description's key (MeshRenderer::MeshKey).
  std::shared_ptr<const MeshData> Get(const std::string& key, const MeshDesc& mesh);
  /// A mark shape, flat in XZ facing +Y within [-0.5, 0.5]; empty for unknown names.
  std::shared_ptr<const MeshData> Mark(std::string_view name);

  std::size_t CachedCount() const { return m_Meshes.size() + m_Marks.size(); }
  void Clear();

  /// Builds without caching.
  static MeshData Build(const MeshDesc& mesh);
  static MeshData BuildMark(std::string_view name);

 private:
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> m_Meshes;
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> m_Marks;
};

}  // namespace platform
