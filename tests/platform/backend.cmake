seatshuffle_test(platform_backend_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeadlessBackendTest.cpp
  DEPENDS platform_engine platform_backend_headless)
