seatshuffle_test(platform_sceneloader_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SceneLoaderTest.cpp
  DEPENDS platform_framework_sceneloader test_support)
