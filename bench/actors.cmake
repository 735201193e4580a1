# A frame of the real game in a level with its passengers walking.
add_executable(actors_bench ${CMAKE_CURRENT_LIST_DIR}/ActorsBench.cpp)
target_link_libraries(actors_bench PRIVATE seatshuffle_app benchmark::benchmark)
target_compile_definitions(actors_bench PRIVATE SEATSHUFFLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
seatshuffle_warnings(actors_bench)
