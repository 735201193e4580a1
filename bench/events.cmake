add_executable(event_bench ${CMAKE_CURRENT_LIST_DIR}/EventBench.cpp)
target_link_libraries(event_bench PRIVATE platform_framework_event benchmark::benchmark)
seatshuffle_warnings(event_bench)
