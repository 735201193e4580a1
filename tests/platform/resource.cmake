seatshuffle_test(platform_resource_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssetImportersTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AssetLoaderFilesTest.cpp
  DEPENDS platform_framework_resource test_support)
