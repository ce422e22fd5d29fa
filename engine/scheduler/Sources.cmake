# Sources of the scheduler module.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Scheduler.cpp
)
