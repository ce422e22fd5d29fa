# Sources of the actions module.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ActionManager.cpp
)
