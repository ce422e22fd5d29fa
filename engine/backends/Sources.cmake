# Sources of the backends module.
include(${CMAKE_CURRENT_LIST_DIR}/headless/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sdl/Sources.cmake)
