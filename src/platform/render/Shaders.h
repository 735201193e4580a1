#pragma once

// GLSL ES 1.00 sources of the renderer's programs (Shader.h adds the #version prelude).

namespace platform::shaders {

// Lit meshes, placed in world space on the CPU: a key light, a sky / ground ambient and
// an emissive term, lit per vertex (a software GL pays per pixel; the shapes are smooth
// and flat faces light evenly anyway). a_Emissive.w = 0 draws the plain colour (marks).
inline constexpr const char* kLitVertex = R"(
attribute vec3 a_Position;
attribute vec3 a_Normal;
attribute vec4 a_Color;
attribute vec4 a_Emissive;
uniform mat4 u_ViewProjection;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_SkyColor;
uniform vec3 u_GroundColor;
varying vec4 v_Color;
void main() {
  vec3 n = normalize(a_Normal);
  float key = max(dot(n, u_LightDirection), 0.0);
  vec3 ambient = mix(u_GroundColor, u_SkyColor, n.y * 0.5 + 0.5);
  vec3 light = mix(vec3(1.0), ambient + u_LightColor * key, a_Emissive.w);
  v_Color = vec4(a_Color.rgb * light + a_Emissive.rgb, a_Color.a);
  gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

inline constexpr const char* kLitFragment = R"(
varying vec4 v_Color;
void main() {
  gl_FragColor = v_Color;
}
)";

// Soft contact shadows: a rounded rectangle (an ellipse when the radius is the half
// size) faded linearly over the blur width, in the caster's local floor coordinates.
// a_Shape = (inner half size, -1 / (2 blur), 0.5 + radius / (2 blur)), so that the pixel
// work is one length and a clamp (the radius is at least the blur, which keeps the
// inside fully covered).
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
  float outside = length(max(abs(v_Local) - v_Shape.xy, 0.0));
  gl_FragColor = vec4(u_Color.rgb, u_Color.a * clamp(outside * v_Shape.z + v_Shape.w, 0.0, 1.0));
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

// u_AlphaOnly: 1.0 for a one-channel (alpha) texture, which then draws white at its alpha;
// 0.0 leaves an RGBA texture's colour as it is.
inline constexpr const char* kBatchFragment = R"(
uniform sampler2D u_Texture;
uniform float u_AlphaOnly;
varying vec2 v_TexCoord;
varying vec4 v_Color;
void main() {
  vec4 texel = texture2D(u_Texture, v_TexCoord);
  gl_FragColor = vec4(max(texel.rgb, vec3(u_AlphaOnly)), texel.a) * v_Color;
}
)";

}  // namespace platform::shaders
