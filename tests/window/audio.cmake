seatshuffle_test(window_audio_tests LABEL window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlMixerAudioDeviceTest.cpp
  DEPENDS platform_backend_sdl_audio platform_core test_support)
