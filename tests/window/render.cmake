# Window tests: the renderer, the SDL backend and the render demo on a real GL context,
# all in one program run against a private Xvfb display (see run-under-xvfb.sh).
add_executable(window_render_tests
  ${CMAKE_CURRENT_LIST_DIR}/RenderDemoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlBackendTest.cpp)
find_package(SDL2 REQUIRED)
target_link_libraries(window_render_tests PRIVATE
  platform_render platform_backend_sdl render_demo_scene test_support
  $<IF:$<TARGET_EXISTS:SDL2::SDL2>,SDL2::SDL2,SDL2::SDL2-static> GTest::gtest_main)
target_include_directories(window_render_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(window_render_tests PRIVATE RENDER_DEMO_PATH="$<TARGET_FILE:render-demo>")
add_dependencies(window_render_tests render-demo)
seatshuffle_warnings(window_render_tests)
seatshuffle_batch(window_render_tests)

add_test(NAME window_render
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-under-xvfb.sh $<TARGET_FILE:window_render_tests>)
set_tests_properties(window_render PROPERTIES
  LABELS window SKIP_RETURN_CODE 77 TIMEOUT 300
  ENVIRONMENT "SEATSHUFFLE_ROOT=${PROJECT_SOURCE_DIR}")
