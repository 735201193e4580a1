seatshuffle_test(flow_tests LABEL flow
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FlowTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DictionaryTest.cpp
  DEPENDS seatshuffle_app test_support)

add_test(NAME HeadlessRunner.BrokenDataExitsNonZeroAndSaysWhy
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/headless-runner-broken-data.sh $<TARGET_FILE:seatshuffle-headless>
          ${PROJECT_SOURCE_DIR})
set_tests_properties(HeadlessRunner.BrokenDataExitsNonZeroAndSaysWhy PROPERTIES LABELS flow)
