# Toolchain of the browser build: Debian's emscripten, SDL2 / SDL2_mixer / Box2D built for
# the browser by scripts/web/build-libs.sh (a prefix outside the repository), and the
# header-only libraries reached through a folder of symlinks. The project's own CMake
# files stay as they are: find_package() gets the modules of cmake/web/find, which hand
# out imported targets named like the desktop ones (see WebLibraries.cmake).
#
# Cache variables: SEATSHUFFLE_WEB_LIBS  prefix of the built libraries (empty: ask
#                                        scripts/web/build-libs.sh --print-prefix)
# A cache from an earlier configure of this folder (the compilers below are cached on the first).
if(DEFINED CACHE{CMAKE_CXX_COMPILER})
  set(web_configured_before TRUE)
else()
  set(web_configured_before FALSE)
endif()
set(SEATSHUFFLE_WEB_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
get_filename_component(SEATSHUFFLE_WEB_REPO "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

set(web_emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${web_emscripten_toolchain})
  message(FATAL_ERROR "Web: Debian's emscripten is not installed "
    "(no ${web_emscripten_toolchain}); run scripts/web/build-libs.sh")
endif()

# The tools run under the system Python (the default python3 may be another install) and
# emcc's JS optimiser needs Debian's node modules. The environment covers the configure
# step; the compiler links in bin/ set the same for every build command.
set(ENV{EMSDK_PYTHON} /usr/bin/python3)
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_COMPILER "${SEATSHUFFLE_WEB_CMAKE_DIR}/bin/emcc" CACHE FILEPATH "emcc")
set(CMAKE_CXX_COMPILER "${SEATSHUFFLE_WEB_CMAKE_DIR}/bin/em++" CACHE FILEPATH "em++")
set(CMAKE_AR "${SEATSHUFFLE_WEB_CMAKE_DIR}/bin/emar" CACHE FILEPATH "emar")
set(CMAKE_RANLIB "${SEATSHUFFLE_WEB_CMAKE_DIR}/bin/emranlib" CACHE FILEPATH "emranlib")
# Emscripten 3.1.6 output under the machine's Node 20 needs fetch off.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch"
  CACHE STRING "Runs a program built for the browser under Node")

include(${web_emscripten_toolchain})

# Find modules for the project's dependencies come before CMake's and emscripten's own.
list(PREPEND CMAKE_MODULE_PATH "${SEATSHUFFLE_WEB_CMAKE_DIR}/find")

# -sUSE_SDL=0 keeps emscripten's old SDL1 headers (whose SDL_mixer.h would shadow ours)
# off the include path and its SDL port out of the link. fmt is compiled header-only and
# without std::locale (the game formats no "{:L}"), so no iostreams or locales are linked.
# compat/ fills in C++20 headers that emscripten's libc++ lacks.
set(web_host_include "${CMAKE_BINARY_DIR}/web-host/include")
set(web_compile_flags "-sUSE_SDL=0 -DFMT_HEADER_ONLY -DFMT_STATIC_THOUSANDS_SEPARATOR=0 -isystem ${SEATSHUFFLE_WEB_CMAKE_DIR}/compat \
-isystem ${web_host_include} -isystem ${web_host_include}/stb")
# clang 14 notes that the coroutine types of compat/ live in std::experimental; they do.
# Exceptions are caught as on the desktop: the game reads corrupt files, broken table rows
# and bad JSON through try/catch, and emscripten's default would abort the page instead.
# WebAssembly's own exceptions: no JavaScript trampoline around every call that may throw
# (a smaller program, and faster, the JSON parsing above all). The images the game ships
# are PNG: stb_image decodes nothing else. Link-time optimisation across the whole program
# (-flto, compile and link) drops and folds what no caller needs.
set(CMAKE_C_FLAGS_INIT "${web_compile_flags} -flto")
set(CMAKE_CXX_FLAGS_INIT
  "${web_compile_flags} -Wno-deprecated-experimental-coroutine -fwasm-exceptions -DSTBI_ONLY_PNG -flto")

# WebGL 1, a heap that grows, caught exceptions, IndexedDB for the settings, and the two
# library functions SDL 2.26's audio calls at run time. The shipped data is preloaded
# into /Assets.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-sUSE_SDL=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 \
-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SEATSHUFFLE_WEB_CMAKE_DIR}/library-funcs.txt \
-fwasm-exceptions -flto -lidbfs.js --preload-file ${SEATSHUFFLE_WEB_REPO}/Assets@/Assets")

# The rest prepares the real configure only; try_compile projects inherit the flags.
get_property(web_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT web_in_try_compile)
  # A build folder keeps the flags of its first configure in its cache. Bump this when the
  # flags above change: a folder configured before takes the new ones (and rebuilds). Flags
  # given on a folder's first configure stay as given.
  set(web_flags_revision 4)
  if(web_configured_before AND
     NOT "$CACHE{SEATSHUFFLE_WEB_FLAGS_REVISION}" STREQUAL "${web_flags_revision}")
    set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS_INIT}" CACHE STRING "" FORCE)
    set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS_INIT}" CACHE STRING "" FORCE)
    set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS_INIT}" CACHE STRING "" FORCE)
  endif()
  set(SEATSHUFFLE_WEB_FLAGS_REVISION "${web_flags_revision}" CACHE INTERNAL
    "Revision of the browser build's flags this folder was configured with")
  include(${SEATSHUFFLE_WEB_CMAKE_DIR}/WebHost.cmake)
endif()
