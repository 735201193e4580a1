# Part of the browser toolchain (included by WebToolchain.cmake): finds the prefix of the
# libraries built for the browser and lays out the folder of symlinks through which the
# header-only libraries are reached. /usr/include itself never goes on the include path:
# its C library headers clash with emscripten's.

set(SEATSHUFFLE_WEB_LIBS "" CACHE PATH
  "Prefix of SDL2, SDL2_mixer and Box2D built for the browser (empty: the one that scripts/web/build-libs.sh made for the current source versions)")

if(SEATSHUFFLE_WEB_LIBS)
  set(web_libs "${SEATSHUFFLE_WEB_LIBS}")
else()
  execute_process(
    COMMAND "${SEATSHUFFLE_WEB_REPO}/scripts/web/build-libs.sh" --print-prefix
    RESULT_VARIABLE web_result
    OUTPUT_VARIABLE web_libs
    ERROR_VARIABLE web_error
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT web_result EQUAL 0)
    message(FATAL_ERROR "Web: no browser libraries to build against.\n${web_error}")
  endif()
endif()
set(SEATSHUFFLE_WEB_LIBS_DIR "${web_libs}" CACHE INTERNAL "Prefix of the browser libraries in use")

# name in the folder -> header folder on the host
set(web_header_folders
  fmt /usr/include/fmt
  nlohmann /usr/include/nlohmann
  glm /usr/include/glm
  CLI /usr/include/CLI
  rapidxml /usr/include/rapidxml
  stb /usr/include/stb)
file(MAKE_DIRECTORY "${web_host_include}")
list(LENGTH web_header_folders web_count)
math(EXPR web_last "${web_count} - 1")
foreach(index RANGE 0 ${web_last} 2)
  math(EXPR target_index "${index} + 1")
  list(GET web_header_folders ${index} name)
  list(GET web_header_folders ${target_index} folder)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "Web: ${folder} is missing; install the packages of "
      "scripts/build-packages.txt (scripts/ensure-packages.sh)")
  endif()
  if(NOT IS_SYMLINK "${web_host_include}/${name}")
    file(CREATE_LINK "${folder}" "${web_host_include}/${name}" SYMBOLIC)
  endif()
endforeach()
set(SEATSHUFFLE_WEB_HOST_INCLUDE "${web_host_include}" CACHE INTERNAL
  "Folder of symlinks to the header-only libraries")

# pkg-config sees only a stb.pc of ours: the headers, no library (the browser build
# compiles the stb implementations itself).
set(web_pkgconfig "${CMAKE_BINARY_DIR}/web-host/pkgconfig")
file(WRITE "${web_pkgconfig}/stb.pc"
  "Name: stb\nDescription: stb single-file libraries, headers only\nVersion: 0.0\n"
  "Cflags: -I${web_host_include}/stb\n")
set(ENV{PKG_CONFIG_LIBDIR} "${web_pkgconfig}")
set(ENV{PKG_CONFIG_PATH} "")
