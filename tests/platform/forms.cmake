seatshuffle_test(platform_form_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FormManagerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FormStackTest.cpp
  DEPENDS platform_framework_form platform_framework_resource platform_scene platform_core)
