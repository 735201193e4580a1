# The guide's captions, one test per level that brings a rule or a booster: shown once the
# bus stands, clear of the move's cells, without starting the clock; gone at a tap; not
# shown again after a restart. The two scripts are written per level from the templates.
set(guide_caption_levels
  "1 DragSeat" "2 FreeFloor" "3 FixedSeats" "5 DoubleSeats" "8 Freeze" "10 SecondQueue"
  "12 Jump" "14 AnyFixedSeat" "16 Extra")
foreach(entry IN LISTS guide_caption_levels)
  separate_arguments(entry)
  list(GET entry 0 LEVEL)
  list(GET entry 1 TOPIC)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/guide-scripts)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/scripts/guide_caption.sim.in
                 ${dir}/caption_level${LEVEL}.sim @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/scripts/guide_caption_again.sim.in
                 ${dir}/caption_again_level${LEVEL}.sim @ONLY)
  set(name guide_caption_level${LEVEL}_shows_once)
  add_test(NAME sim.${name}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:seatshuffle-sim> -DASSETS=${PROJECT_SOURCE_DIR}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/work/${name}
            "-DSCRIPTS=${dir}/caption_level${LEVEL}.sim|${dir}/caption_again_level${LEVEL}.sim"
            -DARGS= -P ${CMAKE_CURRENT_LIST_DIR}/support/RunSimScripts.cmake)
  set_tests_properties(sim.${name} PROPERTIES LABELS sim)
endforeach()

sim_script(guide_hand_shows_each_move_of_level_1 SCRIPTS guide_level1_hand.sim)
sim_script(guide_hand_follows_the_board_after_another_move SCRIPTS guide_level1_detour.sim)
sim_script(guide_a_damaged_seen_mark_counts_as_not_seen SCRIPTS guide_damaged_mark.sim)
sim_script(guide_jump_armed_says_to_tap_a_marked_seat SCRIPTS guide_jump_armed.sim)
# The hint: by itself after 20 s idle, gone at a touch, one move nearer once followed; and
# nothing with the settings' switch off.
sim_script(the_hint_shows_after_20_s_idle_and_goes_at_a_touch SCRIPTS hint_after_idle.sim)
sim_script(the_hint_switch_off_keeps_it_hidden SCRIPTS hint_switched_off.sim)
