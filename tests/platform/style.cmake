# The sources' style: scripts/check-format.sh names every tracked C++ file that differs
# from .clang-format. clang-tidy runs as each file compiles (the debug preset).
if(SEATSHUFFLE_CHECK_FORMAT)
  find_program(SEATSHUFFLE_CLANG_FORMAT NAMES clang-format-14 clang-format REQUIRED)
  add_test(NAME Style.SourcesMatchClangFormat
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-format.sh ${SEATSHUFFLE_CLANG_FORMAT})
  set_tests_properties(Style.SourcesMatchClangFormat PROPERTIES LABELS "platform;format")
endif()
