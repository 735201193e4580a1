seatshuffle_test(actors_queue_pass_tests LABEL board
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QueuePassTest.cpp
  DEPENDS game_board platform_core)
seatshuffle_test(actors_tests LABEL board
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CustomerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DepartureTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/JumpTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelPlayTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SeatTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SeatFeedbackTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SeatOverlapTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/UnpooledEntitiesTest.cpp
  DEPENDS seatshuffle_app)
