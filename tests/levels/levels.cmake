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

# A few solutions played in the real game: a hard level, double seats, static seats and
# nine moves, the last super-hard level.
foreach(level 9 18 32 50)
  add_test(NAME levels.solution_of_level_${level}_wins_in_the_game
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay-solution.sh $<TARGET_FILE:seatshuffle-levels>
            $<TARGET_FILE:seatshuffle-sim> ${PROJECT_SOURCE_DIR} ${level})
  set_tests_properties(levels.solution_of_level_${level}_wins_in_the_game PROPERTIES LABELS levels)
endforeach()
