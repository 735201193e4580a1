#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/GlApi.h"

namespace platform {

/// A linked GL program from GLSL ES 1.00 sources (written without a #version line). On a
/// GL 3.3 core context the sources get a prelude that maps attribute / varying /
/// texture2D / gl_FragColor to GLSL 3.30. Internal to the renderer.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// Compiles and links; attributes are bound to the given locations. False with the
  /// compiler's log in error.
  bool Build(const GlApi& gl, std::string_view vertexSource, std::string_view fragmentSource,
             std::initializer_list<std::pair<const char*, GLuint>> attributes, std::string& error);
  void Use() const;
  /// -1 when the program has no such active uniform.
  GLint Uniform(const char* name) const;
  GLuint Id() const { return m_Program; }

 private:
  const GlApi* m_Gl = nullptr;
  GLuint m_Program = 0;
};

}  // namespace platform
