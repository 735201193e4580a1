seatshuffle_test(platform_camera_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MeshRendererTest.cpp
  DEPENDS platform_scene platform_engine)

# The renderer's CPU side (meshes, marks, glyph atlas) needs no GL context.
seatshuffle_test(platform_render_data_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MeshFactoryTest.cpp
  DEPENDS platform_render)
