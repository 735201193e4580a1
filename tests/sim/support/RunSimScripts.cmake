# Runs seatshuffle-sim on one or more scripts in turn, all on one fresh settings file (so a
# later script sees what an earlier one stored, as after a restart of the program).
#   -DSIM=<program> -DASSETS=<repo root> -DWORK=<scratch folder> -DSCRIPTS=<a|b|...>
#   [-DEXPECT_EXIT=<code of the last script, 0 by default>] [-DEXPECT_STDERR=<regex>]
#   [-DARGS=<extra arguments for every run, |-separated>]
#   [-DLEVELS=<a level catalogue to play instead of the shipped one>]
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
string(REPLACE "|" ";" ARGS "${ARGS}")
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(DEFINED LEVELS)
  # The shipped assets linked into the scratch folder, with another LevelData.json.
  set(game_main "${WORK}/assets/Assets/GameMain")
  file(MAKE_DIRECTORY "${game_main}/Levels")
  file(GLOB entries RELATIVE "${ASSETS}/Assets/GameMain" "${ASSETS}/Assets/GameMain/*"
       "${ASSETS}/Assets/GameMain/Levels/*")
  foreach(entry IN LISTS entries)
    if(NOT entry STREQUAL "Levels" AND NOT entry STREQUAL "Levels/LevelData.json")
      file(CREATE_LINK "${ASSETS}/Assets/GameMain/${entry}" "${game_main}/${entry}" SYMBOLIC)
    endif()
  endforeach()
  file(COPY_FILE "${LEVELS}" "${game_main}/Levels/LevelData.json")
  set(ASSETS "${WORK}/assets")
endif()
set(settings "${WORK}/settings.json")
list(LENGTH SCRIPTS count)
set(index 0)
foreach(script IN LISTS SCRIPTS)
  math(EXPR index "${index} + 1")
  execute_process(
    COMMAND "${SIM}" --assets "${ASSETS}" --settings "${settings}" --script "${script}" ${ARGS}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(index LESS count)
    set(expected 0)
  else()
    set(expected ${EXPECT_EXIT})
  endif()
  if(NOT code STREQUAL "${expected}")
    message(FATAL_ERROR "${script}: exit ${code}, expected ${expected}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endforeach()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "standard error does not match '${EXPECT_STDERR}':\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
