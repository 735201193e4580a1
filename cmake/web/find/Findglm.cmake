# The browser build's glm (see ../WebLibraries.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../WebLibraries.cmake)
seatshuffle_web_found(glm)
