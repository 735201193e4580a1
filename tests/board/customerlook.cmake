seatshuffle_test(customer_look_tests LABEL board
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CustomerLookTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ParticleLookTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SeatLookTest.cpp
  DEPENDS seatshuffle_app)
