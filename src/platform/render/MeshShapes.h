#pragma once

// Builders of the single procedural shapes and of the marks (used by MeshFactory).

#include <string_view>

#include "platform/render/MeshData.h"

namespace platform::mesh_shapes {

void AppendRoundedBox(MeshData& out, Vec3 size, float radius, int segments);
void AppendCylinder(MeshData& out, Vec3 size, int segments);
void AppendCapsule(MeshData& out, Vec3 size, int segments);
void AppendSphere(MeshData& out, Vec3 size, int segments);
void AppendPlane(MeshData& out, Vec3 size);
void AppendQuad(MeshData& out, Vec3 size);
/// A mark shape in XZ facing +Y, inside [-0.5, 0.5]; false for an unknown name.
bool AppendMark(MeshData& out, std::string_view name);

}  // namespace platform::mesh_shapes
