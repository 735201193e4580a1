seatshuffle_test(game_extension_tests LABEL data
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExtensionsTest.cpp
  DEPENDS game test_support)
