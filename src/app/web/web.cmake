# The browser program: the real game compiled to WebAssembly, written with the page shell
# into one folder of static files (build/web/site) that any static web host can serve.
# Built by the web preset only.
if(NOT EMSCRIPTEN)
  return()
endif()

set(web_site_dir ${CMAKE_BINARY_DIR}/site)

add_executable(seatshuffle_web
  ${CMAKE_CURRENT_LIST_DIR}/main_web.cpp ${CMAKE_CURRENT_LIST_DIR}/WebSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebPage.cpp ${CMAKE_CURRENT_LIST_DIR}/WebProbe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageSafeArea.cpp ${CMAKE_CURRENT_LIST_DIR}/FrameTimes.cpp)
target_link_libraries(seatshuffle_web PRIVATE seatshuffle_desktop nlohmann_json::nlohmann_json)
seatshuffle_warnings(seatshuffle_web)
set_target_properties(seatshuffle_web PROPERTIES
  OUTPUT_NAME seatshuffle
  RUNTIME_OUTPUT_DIRECTORY ${web_site_dir})
# Browsers only (a smaller loader), and ccall for the page's tests to reach the probe.
target_link_options(seatshuffle_web PRIVATE
  -sENVIRONMENT=web "-sEXPORTED_RUNTIME_METHODS=['ccall']")
# The canvas's fonts, packed at the paths where the desktop finds them (fonts-quicksand);
# the large fallback font stays out of the download.
set(web_fonts
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
  /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf)
foreach(font IN LISTS web_fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Web: ${font} is missing; install fonts-quicksand")
  endif()
  target_link_options(seatshuffle_web PRIVATE "SHELL:--preload-file ${font}@${font}")
endforeach()
# The assets are packed at link time: relink when one changes.
file(GLOB_RECURSE web_game_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Assets/*)
set_property(TARGET seatshuffle_web APPEND PROPERTY LINK_DEPENDS ${web_game_assets} ${web_fonts})

# The page shell around the program.
set(SEATSHUFFLE_WEB_PROGRAM seatshuffle.js)
set(SEATSHUFFLE_WEB_TITLE "Seat Shuffle")
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${web_site_dir}/index.html @ONLY)
foreach(file shell.js shell.css)
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${web_site_dir}/${file} COPYONLY)
endforeach()
