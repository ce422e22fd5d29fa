# Sources of the platform module.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureArchiveKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserDefault.cpp
)
if(NOT EMSCRIPTEN)
  # The page links every library in.
  list(APPEND ENGINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DynamicLibrary.cpp)
endif()
