# The HTTP configuration and update manager.
list(APPEND ORVGAMES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ORVAssetChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManagerDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpManagerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVHttpVersionDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVPackageCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVUpdateVersions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVZipUnpacker.cpp
)
list(APPEND ORVGAMES_LIBRARIES PkgConfig::MINIZIP PkgConfig::RAPIDJSON)
# The transfers: libcurl; in the browser, its fetch; in another build without libcurl, none.
if(GLINTRAIL_NATIVE_NETWORK)
  list(APPEND ORVGAMES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ORVHttpTransfer.cpp ${CMAKE_CURRENT_LIST_DIR}/CurlLibrary.cpp)
  # Compiled against libcurl's headers but not linked: the first transfer opens the library.
  add_library(orvgames_curl_headers INTERFACE)
  target_include_directories(orvgames_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
  target_compile_options(orvgames_curl_headers INTERFACE ${CURL_CFLAGS_OTHER})
  list(APPEND ORVGAMES_LIBRARIES orvgames_curl_headers ${CMAKE_DL_LIBS})
elseif(EMSCRIPTEN)
  list(APPEND ORVGAMES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ORVHttpTransferFetch.cpp)
  list(APPEND ORVGAMES_LIBRARIES -sFETCH=1)
else()
  list(APPEND ORVGAMES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ORVHttpTransferOffline.cpp)
endif()
