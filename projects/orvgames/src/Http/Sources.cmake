# The HTTP configuration and update manager.
list(APPEND ORVGAMES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManagerDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManagerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpVersionDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVZipUnpacker.cpp
)
list(APPEND ORVGAMES_LIBRARIES PkgConfig::MINIZIP PkgConfig::RAPIDJSON)
# The transfers: libcurl; in the browser, its fetch; in another build without libcurl, none.
if(GLINTRAIL_NATIVE_NETWORK)
  list(APPEND ORVGAMES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ORVHttpTransfer.cpp)
  list(APPEND ORVGAMES_LIBRARIES PkgConfig::CURL)
elseif(EMSCRIPTEN)
  list(APPEND ORVGAMES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ORVHttpTransferFetch.cpp)
  list(APPEND ORVGAMES_LIBRARIES -sFETCH=1)
else()
  list(APPEND ORVGAMES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ORVHttpTransferOffline.cpp)
endif()
