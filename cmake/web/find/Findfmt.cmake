# The browser build's fmt (see ../WebLibraries.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../WebLibraries.cmake)
seatshuffle_web_found(fmt)
