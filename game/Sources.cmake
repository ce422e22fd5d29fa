# The application object.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameApp.cpp
)
