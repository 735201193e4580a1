seatshuffle_test(platform_canvas_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CanvasLayoutTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CanvasRaycastTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/UiEventSystemTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/UiComponentsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CanvasCachesTest.cpp
  DEPENDS platform_canvas platform_scene platform_engine platform_backend_headless)
