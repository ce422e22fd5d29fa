# The promotion service client: frames, the socket thread and ProtoLayer.
list(APPEND ORVGAMES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ODSocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtoFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtoLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtoLayerConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtoLayerSocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketThread.cpp
)
list(APPEND ORVGAMES_LIBRARIES glintrail_proto PkgConfig::ZLIB)
