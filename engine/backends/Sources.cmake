# Sources of the backends module.
list(APPEND ENGINE_SOURCES)
include(${CMAKE_CURRENT_LIST_DIR}/sdl/Sources.cmake)
