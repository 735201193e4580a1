/*
 * Fills the GL function table by name and reports pending GL errors. Load must succeed before any
 * entry is called, CheckErrors included, since that calls GetError through the table.
 */
#include "platform/render/GlApi.h"

#include "platform/core/Log.h"

namespace platform {

bool GlApi::Load(GlProcLoader loader, GlFlavor glFlavor, std::string& error) {
  flavor = glFlavor;
  std::string missing;
  const auto load = [&](const char* name) -> void* {
    // Missing names are collected rather than stopping at the first, so one failure lists them
    // all; a null loader reports every name.
    void* address = loader ? loader(name) : nullptr;
    if (!address) missing += std::string(missing.empty() ? "" : ", ") + name;
    return address;
  };
// The member name doubles as the lookup name: ActiveTexture is loaded as "glActiveTexture".
#define PLATFORM_GL_LOAD(type, name) name = reinterpret_cast<type>(load("gl" #name));
  PLATFORM_GL_FUNCTIONS(PLATFORM_GL_LOAD)
#undef PLATFORM_GL_LOAD
  if (flavor == GlFlavor::Core33) {
    GenVertexArrays = reinterpret_cast<GenVertexArraysFn>(load("glGenVertexArrays"));
    BindVertexArray = reinterpret_cast<BindVertexArrayFn>(load("glBindVertexArray"));
    DeleteVertexArrays = reinterpret_cast<DeleteVertexArraysFn>(load("glDeleteVertexArrays"));
  }
  if (!missing.empty()) {
    error = "missing GL entry points: " + missing;
    return false;
  }
  return true;
}

bool GlApi::CheckErrors(const char* where) const {
  bool clean = true;
  // A lost context reports errors for ever; stop after a few.
  for (int i = 0; i < 8; ++i) {
    // Each call returns one error flag and clears it, so several may be waiting.
    const GLenum code = GetError();
    if (code == GL_NO_ERROR) break;
    Log::Error("Renderer: GL error 0x{0:04X} in {1}.", static_cast<unsigned>(code), where);
    clean = false;
  }
  return clean;
}

}  // namespace platform
