# The headless backend: fixed-step frames and injected input, for tests and --headless runs.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessScreenshot.cpp
)
