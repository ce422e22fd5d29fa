# Sources of the events module.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationCenter.cpp
)
