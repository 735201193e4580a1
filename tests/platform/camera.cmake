seatshuffle_test(platform_camera_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MeshRendererTest.cpp
  DEPENDS platform_scene platform_engine)
