# seatshuffle: the game in an SDL2 window with GL ES 2 drawing and SDL2_mixer sound.
find_package(SDL2 REQUIRED)
seatshuffle_module(seatshuffle_desktop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopGame.cpp ${CMAKE_CURRENT_LIST_DIR}/DesktopOptions.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FatalErrorBox.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameTimings.cpp ${CMAKE_CURRENT_LIST_DIR}/PointerKindWatch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WindowBackend.cpp
  DEPENDS seatshuffle_app platform_backend_sdl platform_backend_sdl_audio platform_render platform_render_canvas
  PRIVATE_DEPENDS CLI11::CLI11 nlohmann_json::nlohmann_json
                  $<IF:$<TARGET_EXISTS:SDL2::SDL2>,SDL2::SDL2,SDL2::SDL2-static>)

add_executable(seatshuffle ${CMAKE_CURRENT_LIST_DIR}/../main_desktop.cpp)
target_link_libraries(seatshuffle PRIVATE seatshuffle_desktop)
seatshuffle_warnings(seatshuffle)
