# Frame time of the scene renderer (needs a display or SDL's offscreen EGL driver).
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
target_link_libraries(render_bench PRIVATE platform_render platform_backend_sdl benchmark::benchmark)
seatshuffle_warnings(render_bench)
