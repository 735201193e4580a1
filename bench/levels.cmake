add_executable(levels_bench ${CMAKE_CURRENT_LIST_DIR}/LevelsBench.cpp)
target_link_libraries(levels_bench PRIVATE tool_levels benchmark::benchmark)
target_compile_definitions(levels_bench PRIVATE SEATSHUFFLE_ROOT="${PROJECT_SOURCE_DIR}")
seatshuffle_warnings(levels_bench)
