# The application object and the level launcher that starts one level on it.
list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelLauncher.cpp
)
