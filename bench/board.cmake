add_executable(board_bench ${CMAKE_CURRENT_LIST_DIR}/BoardBench.cpp)
target_link_libraries(board_bench PRIVATE game_board benchmark::benchmark)
seatshuffle_warnings(board_bench)
