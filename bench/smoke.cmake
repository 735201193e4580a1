# Every benchmark program runs once, briefly, under ctest (label bench), so that none of them
# rots: the run fails when the program errors, skips with an error or reports nothing.
if(SEATSHUFFLE_BUILD_TESTS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(bench_smoke ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run-smoke.py)
  foreach(program IN ITEMS actors_bench board_bench canvas_bench entity_bench event_bench
                          floor_logic_bench)
    add_test(NAME Bench.${program} COMMAND ${bench_smoke} $<TARGET_FILE:${program}>)
  endforeach()
  # The solver's hardest levels take minutes in a sanitized build: the smoke run solves the
  # first level alone (and a short catalogue, see LevelsBench.cpp).
  add_test(NAME Bench.levels_bench
           COMMAND ${bench_smoke} $<TARGET_FILE:levels_bench> "BM_ProveTheCatalogue|BM_SolveLevel/1$")
  # The hint on the first levels' boards (SEATSHUFFLE_BENCH_QUICK, see HintBench.cpp).
  add_test(NAME Bench.hint_bench COMMAND ${bench_smoke} $<TARGET_FILE:hint_bench>)
  # The renderer needs a display: a private Xvfb (skipped where Xvfb is missing).
  add_test(NAME Bench.render_bench
           COMMAND ${PROJECT_SOURCE_DIR}/tests/window/run-under-xvfb.sh ${bench_smoke}
                   $<TARGET_FILE:render_bench>)
  set_tests_properties(Bench.render_bench PROPERTIES SKIP_RETURN_CODE 77)
  # The window floor of scripts/measure.sh (tools/floors) draws a few frames and reports them.
  add_test(NAME Bench.seatshuffle_floor
           COMMAND ${PROJECT_SOURCE_DIR}/tests/window/run-under-xvfb.sh ${Python3_EXECUTABLE}
                   ${PROJECT_SOURCE_DIR}/tools/floors/smoke.py $<TARGET_FILE:seatshuffle-floor>)
  set_tests_properties(Bench.seatshuffle_floor PROPERTIES SKIP_RETURN_CODE 77)
  get_property(bench_tests DIRECTORY PROPERTY TESTS)
  set_tests_properties(${bench_tests} PROPERTIES LABELS bench TIMEOUT 300)
endif()
