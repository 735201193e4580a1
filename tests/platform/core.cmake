seatshuffle_test(platform_core_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RoutineTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SceneTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SceneCachesTest.cpp
  DEPENDS platform_core platform_scene platform_engine platform_backend_headless)
