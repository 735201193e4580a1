seatshuffle_test(platform_datatable_tests LABEL data
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataRowParsingTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DataTableStoreTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ConfigStoreTest.cpp
  DEPENDS platform_framework_datatable platform_framework_config platform_scene)
