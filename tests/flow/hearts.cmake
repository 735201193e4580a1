seatshuffle_test(game_hearts_tests LABEL flow
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeartCompomentTest.cpp
  DEPENDS game_progress)
