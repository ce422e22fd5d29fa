# The HTTP configuration and update manager.
list(APPEND ORVGAMES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManagerDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManagerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpTransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpVersionDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVZipUnpacker.cpp
)
list(APPEND ORVGAMES_LIBRARIES PkgConfig::CURL PkgConfig::MINIZIP PkgConfig::RAPIDJSON)
