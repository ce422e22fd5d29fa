# Sources of the director module.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Director.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionFade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/View.cpp
)
