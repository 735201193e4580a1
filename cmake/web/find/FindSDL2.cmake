# The browser build's SDL2 (see ../WebLibraries.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../WebLibraries.cmake)
seatshuffle_web_found(SDL2)
