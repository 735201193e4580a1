add_executable(hint_bench ${CMAKE_CURRENT_LIST_DIR}/HintBench.cpp)
target_link_libraries(hint_bench PRIVATE tool_levels game_solver benchmark::benchmark)
target_compile_definitions(hint_bench PRIVATE SEATSHUFFLE_ROOT="${PROJECT_SOURCE_DIR}")
seatshuffle_warnings(hint_bench)
