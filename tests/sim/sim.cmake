# The simulator: unit tests of its script reader and of the route tool, and whole-game
# tests written as scripts that seatshuffle-sim plays on the shipped assets.
seatshuffle_test(sim_tests LABEL sim
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimScriptTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RouteToolTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SimRunnerTest.cpp
  DEPENDS seatshuffle_sim)

# sim_script(NAME SCRIPTS a.sim [b.sim ...] [EXIT code] [STDERR regex] [LEVELS file.json] [ARGS ...])
# Later scripts of one test run on the settings the earlier ones left. LEVELS (in scripts/)
# replaces the level catalogue of the shipped assets for the run.
function(sim_script name)
  cmake_parse_arguments(ARG "" "EXIT;STDERR;LEVELS" "SCRIPTS;ARGS" ${ARGN})
  set(paths)
  foreach(script IN LISTS ARG_SCRIPTS)
    list(APPEND paths "${CMAKE_CURRENT_LIST_DIR}/scripts/${script}")
  endforeach()
  # Lists travel to the driver joined with "|" (a ";" would split the -D argument).
  list(JOIN paths "|" paths)
  list(JOIN ARG_ARGS "|" args)
  set(defines -DSIM=$<TARGET_FILE:seatshuffle-sim> -DASSETS=${PROJECT_SOURCE_DIR}
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/work/${name} "-DSCRIPTS=${paths}" "-DARGS=${args}")
  if(DEFINED ARG_EXIT)
    list(APPEND defines -DEXPECT_EXIT=${ARG_EXIT})
  endif()
  if(DEFINED ARG_STDERR)
    list(APPEND defines "-DEXPECT_STDERR=${ARG_STDERR}")
  endif()
  if(DEFINED ARG_LEVELS)
    list(APPEND defines "-DLEVELS=${CMAKE_CURRENT_LIST_DIR}/scripts/${ARG_LEVELS}")
  endif()
  add_test(NAME sim.${name} COMMAND ${CMAKE_COMMAND} ${defines} -P ${CMAKE_CURRENT_LIST_DIR}/support/RunSimScripts.cmake)
  set_tests_properties(sim.${name} PROPERTIES LABELS sim)
endfunction()

sim_script(first_launch_reaches_the_menu SCRIPTS first_launch.sim)
sim_script(a_script_error_names_its_line SCRIPTS bad_command.sim EXIT 2
           STDERR "bad_command.sim, line 4: unknown command 'wait'")
sim_script(a_failed_expect_names_its_line SCRIPTS failed_expect.sim EXIT 1
           STDERR "line 3 \\(expect /coins 10\\): expected 10 at /coins, the last state has 0")
sim_script(an_until_that_never_comes_fails SCRIPTS until_timeout.sim EXIT 1
           STDERR "line 2 \\(until procedure ProcedureGame max 2\\): did not reach the procedure ProcedureGame within 2 s")
sim_script(hearts_regenerate_when_the_clock_moves SCRIPTS hearts_regenerate.sim)
sim_script(menu_to_level_1_win_and_reward SCRIPTS level1_win.sim)
sim_script(a_release_and_the_next_press_in_one_frame_still_win_level_1 SCRIPTS level1_fast_repress.sim)
sim_script(timed_level_times_out_continues_and_fails SCRIPTS timeout.sim)
sim_script(no_hearts_open_the_heart_form SCRIPTS no_hearts.sim)
sim_script(pause_and_quit SCRIPTS pause_quit.sim)
sim_script(the_sound_switch_survives_a_restart
           SCRIPTS sound_off.sim sound_after_restart.sim sound_on_after_restart.sim)
sim_script(the_clock_and_frame_options_set_the_start
           SCRIPTS clock_option.sim ARGS --clock "2030/06/15 09:00:00" --dt 0.05)
sim_script(a_bad_clock_option_is_refused SCRIPTS clock_option.sim ARGS --clock "2030-06-15" EXIT 2
           STDERR "--clock '2030-06-15' is not")
sim_script(a_click_finds_an_element_by_its_path SCRIPTS click_by_path.sim)
sim_script(a_click_on_a_handler_no_form_has_fails SCRIPTS click_unknown_handler.sim EXIT 1
           STDERR "line 2 \\(click OnBtnRewardClik\\): no open form has a button bound to OnBtnRewardClik \\(open forms: MainForm\\)")
sim_script(a_click_on_a_covered_button_fails SCRIPTS click_covered.sim EXIT 1
           STDERR "line 7 \\(click MainForm/btnSetup\\): 'MainForm/SafeArea/TopBar/btnSetup' at \\([0-9]+, [0-9]+\\) is covered by")
sim_script(a_click_on_a_path_that_matches_nothing_fails SCRIPTS click_no_element.sim EXIT 1
           STDERR "'MainForm/btnPlay' matches no element of the open MainForm")
sim_script(the_freeze_booster_is_free_once_at_level_8_then_paid SCRIPTS booster_freeze.sim)
sim_script(the_jump_booster_is_free_once_at_level_12_then_paid SCRIPTS booster_jump.sim)
sim_script(the_extra_booster_is_free_once_at_level_16 SCRIPTS booster_extra.sim)
sim_script(the_extra_booster_is_paid_past_level_16 SCRIPTS booster_extra_paid.sim)
sim_script(a_set_after_the_game_started_fails SCRIPTS set_after_launch.sim EXIT 1
           STDERR "line 3 \\(set Setting.Coin 10\\): settings are written before the game starts; move this line above line 2")
sim_script(a_drag_outside_a_level_fails SCRIPTS drag_in_the_menu.sim EXIT 1
           STDERR "line 2 \\(drag 4 16\\): no level is shown")
sim_script(a_release_without_a_press_fails SCRIPTS release_unpressed.sim EXIT 1
           STDERR "line 4 \\(release\\): the pointer is not pressed")
sim_script(a_broken_level_stops_the_game_at_loading SCRIPTS broken_catalogue.sim LEVELS broken_catalogue.json EXIT 1
           STDERR "line 11 \\(until procedure ProcedureMain max 2\\): the game stopped on a load error: Level catalogue 'Assets/GameMain/Levels/LevelData.json': LevelData: level 2 \\(levelDesignList\\[1\\]\\)\\.seatData\\[0\\]\\.seatNumber: 999 is not a seat")
sim_script(a_repress_without_a_press_fails SCRIPTS repress_unpressed.sim EXIT 1
           STDERR "line 3 \\(repress 540 960\\): the pointer is not pressed")
sim_script(the_freeze_holds_behind_the_pause_and_the_quit_question SCRIPTS freeze_behind_dialogs.sim)
sim_script(a_retry_after_a_time_out_during_a_freeze_starts_stopped SCRIPTS freeze_time_out_retry.sim)
sim_script(a_freeze_ends_with_the_win_and_the_next_level_starts_stopped SCRIPTS freeze_ends_with_the_win.sim)
sim_script(the_last_passenger_seated_in_time_wins_without_a_time_out SCRIPTS last_seat_beats_the_clock.sim)
sim_script(the_last_passenger_seated_behind_the_time_out_form_wins SCRIPTS last_seat_after_time_out.sim)
sim_script(the_drive_off_refuses_boosters_and_the_pause SCRIPTS drive_off_refuses_boosters.sim)
sim_script(a_stored_level_outside_the_catalogue_plays_and_stores_level_1 SCRIPTS stored_level_out_of_range.sim)
sim_script(a_reward_left_on_the_win_form_is_granted_once_at_the_next_start
           SCRIPTS reward_banked_at_the_win.sim reward_granted_after_restart.sim reward_granted_after_restart.sim)
sim_script(a_granted_reward_saturates_the_balance SCRIPTS reward_saturates.sim)

# Feedback cues: each event's sound and vibration as the state line lists them.
sim_script(every_touch_of_level_1_is_answered SCRIPTS cues_level1.sim)
sim_script(the_haptics_switch_turns_every_vibration_off_and_on SCRIPTS cues_haptics_switch.sim)
sim_script(the_clock_ticks_its_last_ten_seconds_then_times_out SCRIPTS cues_clock.sim)
sim_script(each_booster_sounds_as_it_takes_effect
           SCRIPTS cues_boosters.sim cues_boosters_jump.sim cues_boosters_extra.sim)
sim_script(a_heart_that_comes_back_is_heard SCRIPTS cues_heart.sim)
sim_script(the_clock_warns_in_its_last_seconds SCRIPTS clock_last_seconds.sim)
sim_script(boosters_without_coins_say_so SCRIPTS booster_not_enough_coins.sim)
sim_script(a_refill_without_coins_says_so SCRIPTS refill_not_enough_coins.sim)
sim_script(level_1_shows_the_slot_preview_and_the_no_seat_sign SCRIPTS level1_feedback.sim)
sim_script(a_drop_over_a_taken_slot_or_the_locked_column_is_refused SCRIPTS refused_drop.sim)
