add_executable(entity_bench ${CMAKE_CURRENT_LIST_DIR}/EntityBench.cpp)
target_link_libraries(entity_bench PRIVATE platform_framework_entity benchmark::benchmark)
seatshuffle_warnings(entity_bench)
