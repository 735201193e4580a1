seatshuffle_test(levels_tool_tests LABEL levels
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LevelSolverTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelSourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAheadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointerScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SearchShortcutsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeatReachTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateTableTest.cpp
  DEPENDS tool_levels test_support)
seatshuffle_test(levels_catalogue_tests LABEL levels
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShippedLevelsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/HintSearchTest.cpp
  DEPENDS tool_levels test_support)

# A few solutions played in the real game: a hard level and the last super-hard one as
# drag lines (both drag seats round others), double seats, and static seats with nine
# moves as pointer steps.
foreach(replay 9:drag 50:drag 18:pointer 32:pointer)
  string(REPLACE ":" ";" replay "${replay}")
  list(GET replay 0 level)
  list(GET replay 1 form)
  set(name levels.${form}_solution_of_level_${level}_wins_in_the_game)
  add_test(NAME ${name}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay-solution.sh $<TARGET_FILE:seatshuffle-levels>
            $<TARGET_FILE:seatshuffle-sim> ${PROJECT_SOURCE_DIR} ${level} ${form})
  set_tests_properties(${name} PROPERTIES LABELS levels)
endforeach()

# The hint's search on its worker thread and in frame shares, as the game runs it.
seatshuffle_test(hint_runner_tests LABEL levels
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HintRunnerTest.cpp
  DEPENDS tool_levels game test_support)
