seatshuffle_test(platform_datatable_tests LABEL data
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataRowParsingTest.cpp
  DEPENDS platform_framework_datatable)
