seatshuffle_test(platform_entity_tests LABEL entities
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EntityManagerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EntityAttachTest.cpp
  DEPENDS platform_framework_entity platform_framework_resource platform_scene platform_core)
