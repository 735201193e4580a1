seatshuffle_test(platform_tween_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp
  DEPENDS platform_tween platform_backend_headless)
