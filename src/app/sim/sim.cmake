# The scripted headless simulator: its script interpreter as a library (the sim tests link
# it too) and the seatshuffle-sim program. A desktop tool: the browser build leaves it out.
if(EMSCRIPTEN)
  return()
endif()
seatshuffle_module(seatshuffle_sim
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimScript.cpp ${CMAKE_CURRENT_LIST_DIR}/RouteTool.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SimState.cpp ${CMAKE_CURRENT_LIST_DIR}/SimPointer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SimRunner.cpp
  DEPENDS seatshuffle_app nlohmann_json::nlohmann_json fmt::fmt)

add_executable(seatshuffle-sim ${CMAKE_CURRENT_LIST_DIR}/main_sim.cpp)
target_link_libraries(seatshuffle-sim PRIVATE seatshuffle_sim CLI11::CLI11)
target_compile_definitions(seatshuffle-sim PRIVATE SEATSHUFFLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
seatshuffle_warnings(seatshuffle-sim)
