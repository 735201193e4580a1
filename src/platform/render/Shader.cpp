/*
 * Builds GL programs from sources shared by ES 2 and desktop core contexts. Build compiles both
 * stages, each behind a prelude chosen by flavour and stage, then links them and keeps the result.
 * Errors travel back as text through the error argument, and Use and Uniform may be called only
 * after a Build has set the GL pointer.
 */
#include "platform/render/Shader.h"

#include <vector>

namespace platform {
namespace {

// The #version line must precede the shader's code, so the prelude goes in front of the body. ES
// fragment shaders have no default float precision and need one stated.
std::string Prelude(GlFlavor flavor, GLenum stage) {
  if (flavor == GlFlavor::Es2) {
    return stage == GL_VERTEX_SHADER ? "#version 100\nprecision highp float;\n"
                                     : "#version 100\nprecision mediump float;\n";
  }
  if (stage == GL_VERTEX_SHADER)
    return "#version 330 core\n#define attribute in\n#define varying out\n";
  return "#version 330 core\n#define varying in\n#define texture2D texture\n"
         "out vec4 fragColor_;\n#define gl_FragColor fragColor_\n";
}

// Returns a shader that the caller must delete, or 0 with the stage and the log in error.
GLuint Compile(const GlApi& gl, GLenum stage, std::string_view body, std::string& error) {
  const std::string source = Prelude(gl.flavor, stage) + std::string(body);
  const GLuint shader = gl.CreateShader(stage);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so a reported length of 0 still gives a valid empty C string.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (m_Gl && m_Program) m_Gl->DeleteProgram(m_Program);
}

bool ShaderProgram::Build(const GlApi& gl, std::string_view vertexSource,
                          std::string_view fragmentSource,
                          std::initializer_list<std::pair<const char*, GLuint>> attributes,
                          std::string& error) {
  // Kept for Use, Uniform and the destructor, so the GlApi must outlive this object.
  m_Gl = &gl;
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return false;
  const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    gl.DeleteShader(vertex);
    return false;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  // Bindings take effect at link time, so they must come before LinkProgram.
  for (const auto& [name, location] : attributes) gl.BindAttribLocation(program, location, name);
  gl.LinkProgram(program);
  // Deleting an attached shader only flags it; GL frees it when the program goes.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    gl.DeleteProgram(program);
    return false;
  }
  // The old program is replaced only after a successful link, so a failed rebuild keeps the
  // previous one usable. Uniform locations taken from the old program do not carry over.
  if (m_Program) gl.DeleteProgram(m_Program);
  m_Program = program;
  return true;
}

void ShaderProgram::Use() const { m_Gl->UseProgram(m_Program); }

GLint ShaderProgram::Uniform(const char* name) const {
  return m_Gl->GetUniformLocation(m_Program, name);
}

}  // namespace platform
