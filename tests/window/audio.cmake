seatshuffle_test(window_audio_tests LABEL window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlMixerAudioDeviceTest.cpp
  DEPENDS platform_backend_sdl_audio platform_core test_support)

# The desktop vibration, against SDL's joystick, game-controller and haptic interfaces.
find_package(SDL2 REQUIRED)
seatshuffle_test(window_haptics_tests LABEL window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlHapticsDeviceTest.cpp
  DEPENDS platform_backend_sdl_haptics platform_core
          $<IF:$<TARGET_EXISTS:SDL2::SDL2>,SDL2::SDL2,SDL2::SDL2-static>)
