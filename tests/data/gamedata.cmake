seatshuffle_test(game_data_tests LABEL data
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AssetUtilityTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BusFramingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataTableRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelCatalogueValidatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelDataReaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolsTest.cpp
  DEPENDS game test_support)
