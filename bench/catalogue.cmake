add_executable(catalogue_bench ${CMAKE_CURRENT_LIST_DIR}/CatalogueBench.cpp)
target_link_libraries(catalogue_bench PRIVATE game_records benchmark::benchmark)
target_compile_definitions(catalogue_bench PRIVATE SEATSHUFFLE_ROOT="${PROJECT_SOURCE_DIR}")
seatshuffle_warnings(catalogue_bench)
