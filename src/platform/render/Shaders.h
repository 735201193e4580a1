#pragma once

// GLSL ES 1.00 sources of the renderer's programs (Shader.h adds the #version prelude).

namespace platform::shaders {

// Lit meshes: a key light, a sky / ground ambient and an emissive term. u_Lit = 0 draws
// the plain colour (marks).
inline constexpr const char* kLitVertex = R"(
attribute vec3 a_Position;
attribute vec3 a_Normal;
uniform mat4 u_Mvp;
uniform mat3 u_NormalMatrix;
varying vec3 v_Normal;
void main() {
  v_Normal = u_NormalMatrix * a_Normal;
  gl_Position = u_Mvp * vec4(a_Position, 1.0);
}
)";

inline constexpr const char* kLitFragment = R"(
uniform vec4 u_Color;
uniform vec3 u_Emissive;
uniform float u_Lit;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_SkyColor;
uniform vec3 u_GroundColor;
varying vec3 v_Normal;
void main() {
  vec3 n = normalize(v_Normal);
  float key = max(dot(n, u_LightDirection), 0.0);
  vec3 ambient = mix(u_GroundColor, u_SkyColor, n.y * 0.5 + 0.5);
  vec3 light = mix(vec3(1.0), ambient + u_LightColor * key, u_Lit);
  gl_FragColor = vec4(u_Color.rgb * light + u_Emissive, u_Color.a);
}
)";

// Soft contact shadows: a rounded rectangle (an ellipse when the radius is the half
// size) faded over the blur width, in the caster's local floor coordinates.
inline constexpr const char* kShadowVertex = R"(
attribute vec3 a_Position;
attribute vec2 a_Local;
attribute vec4 a_Shape;
uniform mat4 u_ViewProjection;
varying vec2 v_Local;
varying vec4 v_Shape;
void main() {
  v_Local = a_Local;
  v_Shape = a_Shape;
  gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
uniform vec4 u_Color;
varying vec2 v_Local;
varying vec4 v_Shape;
void main() {
  vec2 q = abs(v_Local) - v_Shape.xy + vec2(v_Shape.z);
  float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_Shape.z;
  float coverage = 1.0 - smoothstep(-v_Shape.w, v_Shape.w, distance);
  gl_FragColor = vec4(u_Color.rgb, u_Color.a * coverage);
}
)";

// Screen-space quads and text.
inline constexpr const char* kBatchVertex = R"(
attribute vec2 a_Position;
attribute vec2 a_TexCoord;
attribute vec4 a_Color;
uniform vec4 u_Viewport;
varying vec2 v_TexCoord;
varying vec4 v_Color;
void main() {
  v_TexCoord = a_TexCoord;
  v_Color = a_Color;
  gl_Position = vec4(a_Position * u_Viewport.xy - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBatchFragment = R"(
uniform sampler2D u_Texture;
varying vec2 v_TexCoord;
varying vec4 v_Color;
void main() {
  gl_FragColor = texture2D(u_Texture, v_TexCoord) * v_Color;
}
)";

}  // namespace platform::shaders
