# Base: the screen base, the sound switchboard, the asset decoder, the digit counter and the
# drag-tolerant menu.
list(APPEND ORVGAMES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ORVAudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVBaseLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVNumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVNumberSingle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVResourceDecode.cpp
)
