# The browser build's nlohmann_json (see ../WebLibraries.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../WebLibraries.cmake)
seatshuffle_web_found(nlohmann_json)
