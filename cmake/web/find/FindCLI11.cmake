# The browser build's CLI11 (see ../WebLibraries.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../WebLibraries.cmake)
seatshuffle_web_found(CLI11)
