seatshuffle_test(board_tests LABEL board
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/OpenListSortTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SeatGridTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SeatGridModelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SeatChoiceTest.cpp ${CMAKE_CURRENT_LIST_DIR}/GuideMoveTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HeldSeatBoxTest.cpp
  DEPENDS game_board platform_core)
