add_executable(settings_crash_writer ${CMAKE_CURRENT_LIST_DIR}/CrashWriter.cpp)
target_link_libraries(settings_crash_writer PRIVATE platform_framework_settings)
target_include_directories(settings_crash_writer PRIVATE ${PROJECT_SOURCE_DIR}/tests)
seatshuffle_warnings(settings_crash_writer)

seatshuffle_test(platform_settings_tests LABEL settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonSettingsStoreTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsCrashTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DamagedSavesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/StoredValueTest.cpp
  DEPENDS platform_framework_settings platform_framework_runtime platform_engine platform_backend_headless)
target_compile_definitions(platform_settings_tests PRIVATE
  SETTINGS_CRASH_WRITER="$<TARGET_FILE:settings_crash_writer>")
add_dependencies(platform_settings_tests settings_crash_writer)

# What the game tells the player at launch about a damaged save.
seatshuffle_test(settings_launch_tests LABEL settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LaunchNoticeTest.cpp
  DEPENDS seatshuffle_app test_support)

# A short form of the crash soak (scripts/soak-kill.sh, 500 kills by default).
if(TARGET seatshuffle-sim)
  add_test(NAME SoakKill.TwelveKillsLeaveAWholeSave
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/soak-kill.sh 12)
  set_tests_properties(SoakKill.TwelveKillsLeaveAWholeSave PROPERTIES LABELS settings
    ENVIRONMENT "SEATSHUFFLE_SIM=$<TARGET_FILE:seatshuffle-sim>")
endif()
