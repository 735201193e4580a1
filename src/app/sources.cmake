seatshuffle_module(seatshuffle_app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameApp.cpp ${CMAKE_CURRENT_LIST_DIR}/GameEntryConfig.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HeadlessSession.cpp
  DEPENDS game)
target_include_directories(seatshuffle_app PUBLIC ${PROJECT_SOURCE_DIR}/src)

add_executable(seatshuffle-headless ${CMAKE_CURRENT_LIST_DIR}/main_headless.cpp)
target_link_libraries(seatshuffle-headless PRIVATE seatshuffle_app CLI11::CLI11)
seatshuffle_warnings(seatshuffle-headless)
include(${CMAKE_CURRENT_LIST_DIR}/sim/sim.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/desktop/desktop.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/web/web.cmake)
