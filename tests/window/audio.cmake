seatshuffle_test(window_audio_tests LABEL window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlMixerAudioDeviceTest.cpp
  DEPENDS platform_backend_sdl_audio platform_core test_support)

# The desktop vibration, against SDL's joystick, game-controller and haptic interfaces.
find_package(SDL2 REQUIRED)
seatshuffle_test(window_haptics_tests LABEL window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlHapticsDeviceTest.cpp
  DEPENDS platform_backend_sdl_haptics platform_core
          $<IF:$<TARGET_EXISTS:SDL2::SDL2>,SDL2::SDL2,SDL2::SDL2-static>)
# The loop decoded as it plays exists on the desktop only.
if(NOT EMSCRIPTEN)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_mixer REQUIRED)
  seatshuffle_test(window_mp3_loop_tests LABEL window
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Mp3LoopTest.cpp
    DEPENDS platform_backend_sdl_audio test_support SDL2_mixer::SDL2_mixer SDL2::SDL2)
endif()
