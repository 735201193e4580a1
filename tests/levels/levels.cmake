seatshuffle_test(levels_tool_tests LABEL levels
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LevelSolverTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelSourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointerScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeatReachTest.cpp
  DEPENDS tool_levels test_support)
seatshuffle_test(levels_catalogue_tests LABEL levels
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShippedLevelsTest.cpp
  DEPENDS tool_levels test_support)
