# seatshuffle_module(NAME SOURCES ... DEPENDS ...)
# Declares one static library of the project with the shared warning flags.
# Headers are included as "platform/core/Log.h", "game/board/SeatGrid.h", ...
function(seatshuffle_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  seatshuffle_warnings(${name})
  seatshuffle_batch(${name})
endfunction()

function(seatshuffle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  # A batched build includes sources into one file, which GCC takes for a header whose
  # classes use a file-local type: a false alarm there.
  if(SEATSHUFFLE_BATCHED_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# seatshuffle_test(NAME LABEL SOURCES ... DEPENDS ...)
# One GoogleTest executable; every test in it carries the ctest label.
function(seatshuffle_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  seatshuffle_warnings(${name})
  seatshuffle_batch(${name})
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "SEATSHUFFLE_ROOT=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# seatshuffle_batch(TARGET)
# With SEATSHUFFLE_BATCHED_BUILD on, the target's .cpp files are compiled in batches of
# SEATSHUFFLE_BATCH_SIZE: each batch is a generated file that includes them in turn, so
# the headers and templates they share are compiled once a batch instead of once a file
# (half the time of a full build). A file-local name must therefore be unique within its
# target. A source marked SEATSHUFFLE_BUILD_ALONE (its macros must not reach other files),
# or given compile options or definitions of its own, is compiled alone. The batches are
# made when the directory is done, after every property of its sources is set.
option(SEATSHUFFLE_BATCHED_BUILD "Compile each target's sources in batches" OFF)
set(SEATSHUFFLE_BATCH_SIZE 8 CACHE STRING "Sources in one batch of a batched build")

function(seatshuffle_batch target)
  if(SEATSHUFFLE_BATCHED_BUILD)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL seatshuffle_make_batches ${target})")
  endif()
endfunction()

function(seatshuffle_make_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(kept "")
  set(batches "")
  set(lines "")
  set(count 0)
  set(index 0)
  foreach(source IN LISTS sources)
    set(alone TRUE)
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^\\$<")
      get_source_file_property(marked ${source} SEATSHUFFLE_BUILD_ALONE)
      get_source_file_property(options ${source} COMPILE_OPTIONS)
      get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
      if(NOT marked AND NOT options AND NOT definitions)
        set(alone FALSE)
      endif()
    endif()
    if(alone)
      list(APPEND kept ${source})
      continue()
    endif()
    # Included by a path relative to the batch, so that a compiler cache shares the batch
    # between checkouts of the tree.
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH path ${binary_dir}/batches ${path})
    string(APPEND lines "#include \"${path}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL SEATSHUFFLE_BATCH_SIZE)
      set(file ${binary_dir}/batches/${target}_${index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${lines}")
      list(APPEND batches ${file})
      math(EXPR index "${index} + 1")
      set(lines "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    set(file ${binary_dir}/batches/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${lines}")
    list(APPEND batches ${file})
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()
