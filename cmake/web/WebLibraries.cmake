# Imported targets of the browser build, named like the desktop ones so that the project's
# CMake files need no change: SDL2::SDL2, SDL2_mixer::SDL2_mixer and box2d::box2d link the
# .a files of the browser prefix by full path; fmt::fmt, nlohmann_json::nlohmann_json,
# glm::glm and CLI11::CLI11 are headers from the folder of symlinks. Included by the
# find modules in cmake/web/find; defines everything once, globally.
include_guard(GLOBAL)

if(NOT SEATSHUFFLE_WEB_LIBS_DIR OR NOT SEATSHUFFLE_WEB_HOST_INCLUDE)
  message(FATAL_ERROR "Web: WebLibraries.cmake needs the browser toolchain "
    "(-DCMAKE_TOOLCHAIN_FILE=cmake/web/WebToolchain.cmake, or the 'web' preset)")
endif()

set(web_prefix "${SEATSHUFFLE_WEB_LIBS_DIR}")

# web_static_library(TARGET FILE INCLUDE_DIRS [DEPENDS targets...])
function(web_static_library target file includes)
  if(NOT EXISTS "${web_prefix}/${file}")
    message(FATAL_ERROR "Web: ${web_prefix}/${file} is missing; run scripts/web/build-libs.sh")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${web_prefix}/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

web_static_library(SDL2::SDL2 lib/libSDL2.a "${web_prefix}/include;${web_prefix}/include/SDL2")
web_static_library(SDL2_mixer::SDL2_mixer lib/libSDL2_mixer.a "${web_prefix}/include/SDL2"
  SDL2::SDL2)
web_static_library(box2d::box2d lib/libbox2d.a "${web_prefix}/include")
# SDL2's own package calls its static library so; some CMake files ask for that name.
add_library(SDL2::SDL2-static ALIAS SDL2::SDL2)

foreach(target fmt::fmt fmt::fmt-header-only nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SEATSHUFFLE_WEB_HOST_INCLUDE}")
endforeach()
set_property(TARGET fmt::fmt fmt::fmt-header-only APPEND PROPERTY
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)

# web_header_version(OUT HEADER MACRO...): joins the numbers that the macros define.
function(web_header_version out header)
  set(parts "")
  foreach(macro IN LISTS ARGN)
    file(STRINGS "${header}" line REGEX "^#define[ \t]+${macro}[ \t]+[0-9]+")
    if(NOT line)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    string(REGEX REPLACE "^#define[ \t]+${macro}[ \t]+([0-9]+).*" "\\1" number "${line}")
    list(APPEND parts ${number})
  endforeach()
  list(JOIN parts "." version)
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

set(web_include "${SEATSHUFFLE_WEB_HOST_INCLUDE}")
web_header_version(SEATSHUFFLE_WEB_VERSION_SDL2 "${web_prefix}/include/SDL2/SDL_version.h"
  SDL_MAJOR_VERSION SDL_MINOR_VERSION SDL_PATCHLEVEL)
web_header_version(SEATSHUFFLE_WEB_VERSION_SDL2_mixer "${web_prefix}/include/SDL2/SDL_mixer.h"
  SDL_MIXER_MAJOR_VERSION SDL_MIXER_MINOR_VERSION SDL_MIXER_PATCHLEVEL)
web_header_version(SEATSHUFFLE_WEB_VERSION_nlohmann_json
  "${web_include}/nlohmann/detail/abi_macros.hpp"
  NLOHMANN_JSON_VERSION_MAJOR NLOHMANN_JSON_VERSION_MINOR NLOHMANN_JSON_VERSION_PATCH)
web_header_version(SEATSHUFFLE_WEB_VERSION_glm "${web_include}/glm/detail/setup.hpp"
  GLM_VERSION_MAJOR GLM_VERSION_MINOR GLM_VERSION_PATCH GLM_VERSION_REVISION)

# fmt writes its version as one number (90100 is 9.1.0), CLI11 as a string.
web_header_version(web_fmt_number "${web_include}/fmt/core.h" FMT_VERSION)
if(web_fmt_number)
  math(EXPR major "${web_fmt_number} / 10000")
  math(EXPR minor "${web_fmt_number} % 10000 / 100")
  math(EXPR patch "${web_fmt_number} % 100")
  set(SEATSHUFFLE_WEB_VERSION_fmt "${major}.${minor}.${patch}")
endif()
file(STRINGS "${web_include}/CLI/Version.hpp" web_cli_line REGEX "^#define CLI11_VERSION \"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" SEATSHUFFLE_WEB_VERSION_CLI11 "${web_cli_line}")

# Box2D's headers carry no version macro; its installed package version file does.
file(STRINGS "${web_prefix}/lib/cmake/box2d/box2dConfigVersion.cmake" web_box2d_line
  REGEX "set\\(PACKAGE_VERSION \"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" SEATSHUFFLE_WEB_VERSION_box2d "${web_box2d_line}")

# Where each package comes from, as find_package reports it.
set(SEATSHUFFLE_WEB_LOCATION_SDL2 "${web_prefix}/lib/libSDL2.a")
set(SEATSHUFFLE_WEB_LOCATION_SDL2_mixer "${web_prefix}/lib/libSDL2_mixer.a")
set(SEATSHUFFLE_WEB_LOCATION_box2d "${web_prefix}/lib/libbox2d.a")
foreach(name fmt nlohmann_json glm CLI11)
  set(SEATSHUFFLE_WEB_LOCATION_${name} "${SEATSHUFFLE_WEB_HOST_INCLUDE}")
endforeach()

# Reports the package NAME found (or not) with its version, as find_package expects.
macro(seatshuffle_web_found name)
  include(FindPackageHandleStandardArgs)
  set(${name}_VERSION "${SEATSHUFFLE_WEB_VERSION_${name}}")
  find_package_handle_standard_args(${name}
    REQUIRED_VARS SEATSHUFFLE_WEB_LOCATION_${name}
    VERSION_VAR ${name}_VERSION)
endmacro()
