seatshuffle_test(platform_event_tests LABEL events
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReferencePoolTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EventBusTest.cpp
  DEPENDS platform_framework_event)
# Its own program: it replaces the global operator new to count allocations.
seatshuffle_test(platform_event_allocation_tests LABEL events
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventAllocationTest.cpp
  DEPENDS platform_framework_event)
seatshuffle_test(game_event_tests LABEL events
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameEventsTest.cpp
  DEPENDS game_events)
