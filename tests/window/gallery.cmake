# Screenshots of every dialog at each phone shape, kept in the build folder for a person
# to look at (gallery/forms/); run against a private Xvfb display.
add_executable(window_form_gallery_tests
  ${CMAKE_CURRENT_LIST_DIR}/FormGalleryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LiveSessionTest.cpp)
target_link_libraries(window_form_gallery_tests PRIVATE
  seatshuffle_desktop test_support
  $<IF:$<TARGET_EXISTS:SDL2::SDL2>,SDL2::SDL2,SDL2::SDL2-static> GTest::gtest_main)
target_include_directories(window_form_gallery_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(window_form_gallery_tests PRIVATE
  SEATSHUFFLE_FORM_GALLERY_DIR="${PROJECT_BINARY_DIR}/gallery/forms")
seatshuffle_warnings(window_form_gallery_tests)
seatshuffle_batch(window_form_gallery_tests)

add_test(NAME window_form_gallery
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-under-xvfb.sh $<TARGET_FILE:window_form_gallery_tests>)
set_tests_properties(window_form_gallery PROPERTIES
  LABELS window SKIP_RETURN_CODE 77 TIMEOUT 600
  ENVIRONMENT "SEATSHUFFLE_ROOT=${PROJECT_SOURCE_DIR};SDL_AUDIODRIVER=dummy")
