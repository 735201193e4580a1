seatshuffle_test(platform_localization_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalizationTest.cpp
  DEPENDS platform_framework_localization)
