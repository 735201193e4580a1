seatshuffle_test(platform_sound_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundPlayerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/HeadlessAudioDeviceTest.cpp
  DEPENDS platform_framework_sound test_support)
target_compile_definitions(platform_sound_tests PRIVATE
  SEATSHUFFLE_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
