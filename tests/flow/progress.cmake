# The player's progress kept in the settings store: hearts, coins and the banked reward.
seatshuffle_test(game_progress_tests LABEL flow
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeartCompomentTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CoinBalanceTest.cpp
  DEPENDS game_progress)
