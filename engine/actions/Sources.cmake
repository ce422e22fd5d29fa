# Sources of the actions module.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DelayTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EaseElasticOut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FadeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Repeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotateActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaleActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spawn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TintActions.cpp
)
