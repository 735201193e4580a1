seatshuffle_test(platform_physics_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorldTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RaycastTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
  DEPENDS platform_physics platform_scene platform_engine platform_backend_headless)
