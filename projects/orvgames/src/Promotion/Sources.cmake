# Promotion: the host's calls, the bridge and the promotion views.
list(APPEND ORVGAMES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ORVBridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVIconList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVInterstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVLaunchArguments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVPopupBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformCalls.cpp
)
