# The game in its window: the canvas pass on a real GL context, the desktop program's
# flags and screenshots, and a whole level played through real X pointer events, all run
# against a private Xvfb display. The layout and option tests need no display.
seatshuffle_test(window_canvas_tests LABEL window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CanvasGeometryTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DesktopOptionsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/AssetSearchTest.cpp
  DEPENDS platform_render_canvas seatshuffle_desktop test_support nlohmann_json::nlohmann_json)
target_compile_definitions(window_canvas_tests PRIVATE SEATSHUFFLE_TEST_VERSION="${PROJECT_VERSION}")

add_executable(window_game_tests
  ${CMAKE_CURRENT_LIST_DIR}/CanvasRendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowSessionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopProgramTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusFramingWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LiveSessionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowColumnTest.cpp)
target_link_libraries(window_game_tests PRIVATE
  seatshuffle_desktop test_support nlohmann_json::nlohmann_json
  $<IF:$<TARGET_EXISTS:SDL2::SDL2>,SDL2::SDL2,SDL2::SDL2-static> GTest::gtest_main)
target_include_directories(window_game_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(window_game_tests PRIVATE SEATSHUFFLE_PROGRAM_PATH="$<TARGET_FILE:seatshuffle>"
  SEATSHUFFLE_GALLERY_DIR="${CMAKE_BINARY_DIR}/gallery")
add_dependencies(window_game_tests seatshuffle)
seatshuffle_warnings(window_game_tests)
seatshuffle_batch(window_game_tests)

add_test(NAME window_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-under-xvfb.sh $<TARGET_FILE:window_game_tests>)
set_tests_properties(window_game PROPERTIES
  LABELS window SKIP_RETURN_CODE 77 TIMEOUT 600
  ENVIRONMENT "SEATSHUFFLE_ROOT=${PROJECT_SOURCE_DIR};SDL_AUDIODRIVER=dummy")

# Seats as the window draws them (fixed seats' colours, a held seat against another); the
# screenshots go to the build's gallery/seats/.
add_executable(window_seat_tests
  ${CMAKE_CURRENT_LIST_DIR}/SeatLooksWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LiveSessionTest.cpp)
target_link_libraries(window_seat_tests PRIVATE
  seatshuffle_desktop test_support nlohmann_json::nlohmann_json
  $<IF:$<TARGET_EXISTS:SDL2::SDL2>,SDL2::SDL2,SDL2::SDL2-static> GTest::gtest_main)
target_include_directories(window_seat_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
seatshuffle_warnings(window_seat_tests)
seatshuffle_batch(window_seat_tests)
add_test(NAME window_seats
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-under-xvfb.sh $<TARGET_FILE:window_seat_tests>)
set_tests_properties(window_seats PROPERTIES
  LABELS window SKIP_RETURN_CODE 77 TIMEOUT 300
  ENVIRONMENT "SEATSHUFFLE_ROOT=${PROJECT_SOURCE_DIR};SDL_AUDIODRIVER=dummy;SEATSHUFFLE_GALLERY=${PROJECT_BINARY_DIR}/gallery")
